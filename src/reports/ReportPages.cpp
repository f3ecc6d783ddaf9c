/*
 * Builds the report's HTML pages as lists of lines in memory and saves each page in one go. Each
 * page opens with HeadLines, which doubles as the mark by which WrittenByTramel tells the
 * program's pages from downloads. generateHTMLreport turns one log into the page beside it;
 * createImportListHTML links the directories that already have such a page, so those pages must
 * exist first; createFrameIndex adds the frameset and the start page around the root's report.htm.
 * The pages reach each other through the frame names "links" and "rechts". Paths are joined by
 * plain concatenation, so `root` must end in a separator.
 */
#include "reports/ReportPages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "config/ReportColours.h"
#include "engine/LocalFiles.h"
#include "engine/ReportBookkeeping.h"
#include "engine/UrlNames.h"
#include "engine/text/HtmlText.h"
#include "engine/text/StrDiv.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"
#include "reports/Logo.h"
#include "reports/ReportFiles.h"
#include "reports/ReportTexts.h"
#include "reports/Slideshow.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

// MoveExportedDirectories places the exported block just before this many last entries, and
// createImportListHTML works out the end of that block from the same number, so both must keep
// using one value.
constexpr size_t kNewestShown = 5;     // the newest directories of the import list stand apart
constexpr size_t kSpacedUpTo = 15;     // up to this many directories every one is followed by a blank line
// AddSplitScript has the same 150 written into its script strings, so a new width must be changed
// there too.
constexpr int kIndexFrameWidth = 150;  // pixels, as the frameset and the start page's script have it

std::string Spaces(int count) {
    return std::string(static_cast<size_t>(count), ' ');
}

// Replaces the first `mark` and leaves the text unchanged when there is none; the inserted value
// is not searched again.
std::string ReplaceOnce(std::string text, std::string_view mark, std::string_view value) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

// Success is judged by whether the directory is there afterwards, not by the error code, so a root
// that already existed counts as made. The code serves just for the diagnostic text.
bool MakeRoot(const std::string& root, const ReportContext& ctx) {
    std::error_code error;
    fs::create_directories(root, error);
    if (DirectoryExists(root)) return true;
    ctx.Diagnose("report: cannot create " + root + ": " + error.message());
    return false;
}

// Unlike the plain SaveLines calls below, a failure here also reaches the user as a message,
// besides the diagnostic hook.
bool SaveOrTell(const std::string& path, const PageLines& lines, const ReportContext& ctx) {
    if (SaveLines(path, lines)) return true;
    ctx.Diagnose("report: cannot write " + path);
    erstellungsfehler(path, ctx);
    return false;
}

// The script runs while the head is read, before this page's own frames exist. A parent with
// frames therefore means the page was itself loaded inside a frame, and it then reloads itself as
// the top page.
PageLines FramesetPage(const TConfiguration& config) {
    PageLines lines = HeadLines();
    lines.insert(lines.end(), {"<script language=\"JavaScript\">", "<!-- ", "function loadtotop() {",
                               "  top.location.href=document.location.href;", "}",
                               "if (self.parent.frames.length != 0)", "  setTimeout('loadtotop()', 100);",
                               "// -->", "</script>", "<TITLE>MARQUIL's Tramel - Report</TITLE>"});
    const std::string cols = std::to_string(kIndexFrameWidth);
    // The list's frame keeps the name "links" on either side, because the pages aim their links at
    // that name. With ReportFrame 1 it stands second, at the right edge; any other value puts it
    // first.
    if (config.ReportFrame == 1)
        lines.insert(lines.end(),
                     {"<FRAMESET COLS=\"*," + cols + "\" >", "  <FRAME SRC=\"empty.htm\" NAME=\"rechts\">",
                      "  <FRAME SRC=\"report.htm\" NAME=\"links\">"});
    else
        lines.insert(lines.end(),
                     {"<FRAMESET COLS=\"" + cols + ",*\" >", "  <FRAME SRC=\"report.htm\" NAME=\"links\">",
                      "  <FRAME SRC=\"empty.htm\" NAME=\"rechts\">"});
    lines.insert(lines.end(), {"</FRAMESET>", "</HEAD>", "<BODY>", "</BODY>", "</HTML>"});
    return lines;
}

PageLines NoEntriesPage(const std::string& root, const ReportContext& ctx) {
    PageLines lines = HeadLines();
    lines.insert(lines.end(), {"<TITLE>Report</TITLE>", "</HEAD>", BodyLine(ctx.config)});
    AddFontLines(lines, ctx.config.ReportFontSize);
    if (ctx.IsDownloadDir(root))
        AddConfigurationsLink(lines, ctx, "<nobr><A HREF=\"[[u]]\">", "</A></nobr><BR><HR>");
    // The text constant opens the bold tag that is closed here. The configuration's name is
    // escaped since it may hold markup characters; the constant is markup itself and must not be.
    lines.push_back(std::string(kNoEntriesFor.In(ctx.lang)) + EscapeHtml(ctx.ConfigName()) + "</B><BR><HR>");
    lines.insert(lines.end(), {"</BODY>", "</HTML>"});
    return lines;
}

// The script of the start page that splits the frameset into two windows. Its lines carry trailing
// blanks that do nothing but are part of the page as it has always been written.
void AddSplitScript(PageLines& lines, int reportFrame) {
    const std::string open =
        "    rechts2 = window.open(temprechts,\"rechts2\",\"width=100,height=100,"
        "scrollbars=yes,location=yes,toolbar=yes,resizable=yes\");";
    struct Line {
        std::string text;
        int blanks;
    };
    // Both frame addresses are read before top loads the list page, since the frames go away with
    // that load.
    std::vector<Line> script = {{"<script language=\"JavaScript\">", 3},
                                {"<!--", 22},
                                {"function singleframes() {", 9},
                                {"    temprechts=parent.rechts.location.href;", 3},
                                {"    templinks=parent.links.location.href;", 5},
                                {"    top.location.href=templinks;", 3},
                                {"    top.name=\"links\";", 9}};
    // The branches mirror each other. On a screen 1920 wide, ReportFrame 1 moves the list window
    // to x = 1770 and the content window to 0; otherwise the list stands at 0 and the content at
    // 150. The content window is 1770 wide in both cases.
    if (reportFrame == 1)
        script.insert(script.end(), {{"    top.resizeTo(150,screen.availHeight);", 2},
                                     {"    top.moveTo(screen.availWidth-150,0);", 10},
                                     {open, 2},
                                     {"    rechts2.name=\"rechts\";", 5},
                                     {"    rechts2.moveTo(0,0);", 5}});
    else
        script.insert(script.end(), {{"    top.moveTo(0,0);", 10},
                                     {"    top.resizeTo(150,screen.availHeight);", 2},
                                     {open, 2},
                                     {"    rechts2.name=\"rechts\";", 5},
                                     {"    rechts2.moveTo(150,0);", 5}});
    script.insert(script.end(), {{"    rechts2.resizeTo(screen.availWidth-150,screen.availHeight);", 2},
                                 {"}", 11},
                                 {"// -->", 4},
                                 {"</script>", 2}});
    for (const Line& line : script) lines.push_back(line.text + Spaces(line.blanks));
}

// The logo of the start page: the program directory's picture for the download directory; a copy
// beside the pages for any other root, so that an exported report carries its own.
std::string LogoLine(const std::string& root, const ReportContext& ctx) {
    // A logo that cannot be written or copied is told to the diagnostic hook, and the page is
    // still made with its picture link.
    const std::string programLogo = ctx.programDir + kLogoFileName;
    if (!EnsureLogo(ctx.programDir)) ctx.Diagnose("report: cannot write the logo " + programLogo);
    const std::string link = "<a href=\"" + PageAddress(ctx.makerSite) + "\">";
    if (ctx.IsDownloadDir(root))
        return link + "<IMG SRC=\"" + PageAddress(FileUrlOfPath(programLogo)) +
               "\" BORDER=0 ></A><HR><blockquote>";
    std::error_code error;
    // An older copy is overwritten, so exporting again to the same root does not fail on the
    // existing file.
    fs::copy_file(programLogo, root + kLogoFileName, fs::copy_options::overwrite_existing, error);
    if (error) ctx.Diagnose("report: cannot copy the logo to " + root + ": " + error.message());
    return link + "<IMG SRC=\"tramel.gif\" BORDER=0 ></A><HR><blockquote>";
}

// The colours are fixed here instead of coming from BodyLine. The link that splits the frames is
// written by script, so it appears just when the page is shown inside a frameset.
PageLines StartPage(const std::string& root, const ReportContext& ctx) {
    PageLines lines = HeadLines();
    lines.push_back("<TITLE>Report</TITLE>");
    AddSplitScript(lines, ctx.config.ReportFrame);
    lines.insert(lines.end(), {"</HEAD>", "<body text=\"#000000\" bgcolor=\"#FFFFFF\" link=\"#0000EE\">"});
    AddFontLines(lines, ctx.config.ReportFontSize);
    lines.push_back(LogoLine(root, ctx));
    lines.insert(lines.end(),
                 {"<font size=+3>Report</font><HR>", std::string(kClickTheLinks.In(ctx.lang)),
                  "<script language=\"JavaScript\">", "<!--", "if (self.parent.frames.length != 0)", "  {",
                  std::string(kSplitFramesLine.In(ctx.lang)), "}", "// -->", "</script>",
                  "</blockquote></BODY>", "</HTML>"});
    return lines;
}

// One line of a first-level directory's page: "D" (the import's directory), "S" when it has a
// slideshow, and the title linking to the start page.
std::string ImportPageLine(const std::string& logLine, const std::string& root) {
    const ReportLine line = ReadReportLine(logLine);
    const std::string& address = line.path;
    const std::string dir = PageAddress(StripFileName(address));
    // The address is relative to the directory's page, while the slideshow is looked up from
    // `root`, so the leading "../" is cut: "../d/site/index.htm" becomes "d/site/index.htm". The
    // min keeps substr from throwing on an address shorter than three characters.
    const std::string below = address.substr(std::min<size_t>(3, address.size()));
    const std::string slideshow = root + StripFileName(below) + kSlideshowPageName;
    // The link depends on the file being on disk at this moment, so slideshow pages must be
    // written or deleted before this page is made.
    const std::string s = FileExists(slideshow)
                              ? "<A HREF=\"" + dir + kSlideshowPageName + "\" Target=\"links\">S</A> / "
                              : std::string();
    return "<nobr><A HREF=\"" + dir + "\">D</A> / " + s + "<A HREF=\"" + PageAddress(address) + "\">" +
           EscapeHtml(line.title) + "</A></nobr><BR>";
}

}  // namespace

// A "%" passes unchanged, so an address that is already escaped is not escaped twice:
// "a%20b#1.htm" becomes "a%20b%231.htm". The single quote matters because the slideshow's script
// puts addresses into single-quoted attributes.
std::string PageAddress(std::string_view address) {
    std::string escaped;
    escaped.reserve(address.size());
    for (const char c : address) {
        switch (c) {
            case '#':
                escaped += "%23";
                break;
            case '"':
                escaped += "%22";
                break;
            case '\'':
                escaped += "%27";
                break;
            case '<':
                escaped += "%3C";
                break;
            case '>':
                escaped += "%3E";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// WrittenByTramel compares these lines byte for byte. After a change to them, pages already on
// disk are no longer recognised and stay where they are.
PageLines HeadLines() {
    return {"<HTML><HEAD>", "<META name=\"GENERATOR\" content=\"MARQUIL's Tramel\">"};
}

// The expected start is put together with CR LF, as SaveLines writes it, and the file is read in
// binary so that no line end is translated. A missing or shorter file yields too few bytes and
// counts as not the program's own.
bool WrittenByTramel(const std::string& file) {
    std::string head;
    for (const std::string& line : HeadLines()) head += line + "\r\n";
    std::ifstream in(file, std::ios::binary);
    std::string start(head.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in.gcount() == static_cast<std::streamsize>(head.size()) && start == head;
}

std::string BodyLine(const TConfiguration& config) {
    using C = TConfiguration;
    return "<body text=\"" + ReportColourText(config, &C::ColText) + "\" bgcolor=\"" +
           ReportColourText(config, &C::ColBack) + "\" link=\"" + ReportColourText(config, &C::ColLink) +
           "\" vlink=\"" + ReportColourText(config, &C::ColVLink) + "\" alink=\"" +
           ReportColourText(config, &C::ColALink) + "\">";
}

// Size 0 adds one line, any other size two. The plus sign is added by hand, whereas a negative
// number brings its own: 2 gives "+2" and -1 gives "-1".
void AddFontLines(PageLines& lines, int fontSize) {
    lines.push_back("<font face=\"Arial,Helvetica\">");
    if (fontSize > 0) lines.push_back("<font size=+" + std::to_string(fontSize) + ">");
    if (fontSize < 0) lines.push_back("<font size=" + std::to_string(fontSize) + ">");
}

std::string GroupPagePath(const ReportContext& ctx) {
    const std::string& group = ctx.config.Group;
    return ctx.programDir + (group.empty() ? std::string("configs") : ValidDirName(group)) + ".htm";
}

// The caller supplies both ends, so tags opened in `opening` have to be closed in `closing`.
void AddConfigurationsLink(PageLines& lines, const ReportContext& ctx, std::string_view opening,
                           std::string_view closing) {
    lines.push_back(
        ReplaceOnce(std::string(opening), "[[u]]", PageAddress(getURLfromFILE(GroupPagePath(ctx)))));
    lines.emplace_back(kConfigurationsLinkText.In(ctx.lang));
    lines.emplace_back(closing);
}

size_t MoveExportedDirectories(std::vector<std::string>& dirs, const std::string& root) {
    std::vector<std::string> exported;
    // What remains keeps its order, and the exported names are collected in list order.
    std::erase_if(dirs, [&](const std::string& dir) {
        if (!FindNoCase(root + dir, kExportMarker)) return false;
        exported.push_back(dir);
        return true;
    });
    for (std::string& dir : exported) {
        // The position is worked out anew for each name, because the list has grown by one. With a
        // b c d e f left and x, y exported, x goes in at 1 and y at 2, giving a x y b c d e f.
        const size_t at = dirs.size() > kNewestShown ? dirs.size() - kNewestShown : 0;
        dirs.insert(dirs.begin() + static_cast<std::ptrdiff_t>(at), std::move(dir));
    }
    return exported.size();
}

// `root` serves just to find slideshow pages; the page itself goes beside the log. A failed write
// is told to the diagnostic hook and not to the user.
std::string generateHTMLreport(const std::string& log, const std::string& root, const ReportContext& ctx) {
    const std::vector<std::string> entries = LoadLines(log);
    // LoadLines gives the same empty result for a missing, unreadable, oversized or empty log; in
    // each case a page already there is left as it is.
    if (entries.empty()) return {};
    const fs::path dir = fs::path(log).parent_path();
    PageLines lines = HeadLines();
    lines.insert(lines.end(),
                 {"<BASE TARGET=\"rechts\">", "<TITLE>Report</TITLE></HEAD>", BodyLine(ctx.config)});
    AddFontLines(lines, ctx.config.ReportFontSize);
    lines.emplace_back(kImportPageBackLine.In(ctx.lang));
    lines.push_back("<B>" + EscapeHtml(dir.filename().string()) + "</B><BR><HR>");
    for (const std::string& entry : entries) lines.push_back(ImportPageLine(entry, root));
    lines.push_back("</font></font></HTML>");
    const std::string page = (dir / "report.htm").string();
    if (SaveLines(page, lines)) return page;
    ctx.Diagnose("report: cannot write " + page);
    return {};
}

bool createImportListHTML(bool havePermanent, const std::string& root, const ReportContext& ctx) {
    const bool home = ctx.IsDownloadDir(root);
    PageLines lines = HeadLines();
    lines.insert(lines.end(),
                 {"<TITLE>Report</TITLE>", "<BASE TARGET=\"links\">", "</HEAD>", BodyLine(ctx.config)});
    AddFontLines(lines, ctx.config.ReportFontSize);
    if (home) AddConfigurationsLink(lines, ctx, "<nobr><A HREF=\"[[u]]\">", "</A></nobr><BR>");
    if (havePermanent)
        lines.push_back((home ? "<BR><nobr>" : "") + std::string(kPermanentListLink.In(ctx.lang)));
    lines.push_back(std::string(kImportListFor.In(ctx.lang)) + EscapeHtml(ctx.ConfigName()) +
                    "</center></B><HR>");

    // The list is taken with the newest directory last, which is why the loop below runs
    // backwards.
    std::vector<std::string> dirs = FindDirList(root, "report.htm");
    const size_t moved = MoveExportedDirectories(dirs, root);
    const size_t count = dirs.size();
    for (size_t i = count; i-- > 0;) {
        lines.push_back("<nobr><A HREF=\"" + PageAddress(dirs[i]) + "/report.htm\">" + EscapeHtml(dirs[i]) +
                        "</A></nobr><BR>");
        // Written as an addition because the numbers are unsigned: count - kNewestShown would wrap
        // with fewer than five directories.
        const bool newest = i + kNewestShown >= count;
        // Marks the last exported directory to be printed. With 20 directories and 3 moved, 15 to
        // 19 are the newest and 12 to 14 the moved ones, so the blank line follows 12. The size
        // test comes first to keep the subtraction from wrapping.
        const bool endOfMoved =
            moved > 0 && count >= kNewestShown + moved && i == count - kNewestShown - moved;
        if (count <= kSpacedUpTo || newest || endOfMoved) lines.push_back("<BR>");
    }
    lines.insert(lines.end(), {"</BODY>", "</HTML>"});
    // With no directories to list, the function stops before touching the disk, so a report.htm
    // already in the root survives.
    if (dirs.empty() || !MakeRoot(root, ctx)) return false;
    if (SaveLines(root + "report.htm", lines)) return true;
    ctx.Diagnose("report: cannot write " + root + "report.htm");
    return false;
}

std::string FrameIndexPath(const std::string& root, const ReportContext& ctx) {
    return root + (ctx.IsDownloadDir(root) ? "all.htm" : "index.htm");
}

bool createFrameIndex(const std::string& root, const ReportContext& ctx) {
    if (!MakeRoot(root, ctx)) return false;
    if (!SaveOrTell(FrameIndexPath(root, ctx), FramesetPage(ctx.config), ctx)) return false;
    // An existing report.htm is kept whatever it shows; the "No entries" page merely fills the
    // gap, so that the list frame has something to load.
    if (!FileExists(root + "report.htm") && !SaveOrTell(root + "report.htm", NoEntriesPage(root, ctx), ctx))
        return false;
    if (SaveLines(root + "empty.htm", StartPage(root, ctx))) return true;
    ctx.Diagnose("report: cannot write " + root + "empty.htm");
    return false;
}

// The message comes in two halves around the path because the German sentence goes on after it.
void erstellungsfehler(const std::string& path, const ReportContext& ctx) {
    DialogOptions options;
    options.unattended = mrOk;
    ctx.prompter.MessageDialog(
        std::string(kCouldNotCreateStart.In(ctx.lang)) + path + std::string(kCouldNotCreateEnd.In(ctx.lang)),
        MsgKind::Error, ctx.lang, mbOK, options);
}

}  // namespace tramel
