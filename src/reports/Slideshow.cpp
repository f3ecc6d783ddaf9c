/*
 * Makes the slideshow pages of one downloaded start page: HTML with a script that steps through a
 * list of addresses in the content frame or a window. createSlideShow first deletes the program's
 * old slideshow pages, then FindPictures tries its sources in turn, and WritePages spreads the
 * result over one or more files. The deletion has to come first, both so that a directory scan
 * does not pick up old pages and so that a file still bearing such a name can be taken for a
 * download. Addresses stay unescaped for the page until WritePages passes them through
 * PageAddress.
 */
#include "reports/Slideshow.h"

#include <filesystem>
#include <vector>

#include "engine/UrlNames.h"
#include "engine/text/HtmlText.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/links/LinkExtraction.h"
#include "pages/links/LinkRules.h"
#include "pages/links/LinkTable.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"
#include "reports/ReportFiles.h"
#include "reports/ReportPages.h"
#include "reports/ReportTexts.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr int kScanDepth = 10;

// Step A: the start page's own links of the chosen types (the link rule's type rule) to files that
// exist beside it, in page order.
std::vector<std::string> LinkedFiles(const std::string& page, const std::string& pageDir,
                                     const std::string& patterns, const KeepAlive& keepAlive) {
    std::vector<std::string> pictures;
    // An unreadable or oversized page gives no pictures, which lets FindPictures go on to its next
    // source.
    const std::optional<std::string> bytes = ReadFileUpTo(page, kMaxReportFileBytes);
    if (keepAlive) keepAlive();
    if (!bytes) return pictures;
    HtmlItems tags = TokenizeHTML(*bytes, MattersForLinks);
    LinkRules rules;
    rules.level = 1;
    rules.linksOnly = true;
    rules.selectedPatterns = patterns;
    LinkTable table;
    generateLists(tags, "", "", rules, table, keepAlive);
    // The table holds the links from the end of the page to its start.
    for (size_t i = table.pagelinks.size(); i-- > 0;) {
        // Both lists are read at the same index, and an entry marked kNoText in either one is
        // passed over.
        const std::string& written = table.pagelinks[i];
        if (written == kNoText || table.savelinks[i] == kNoText) continue;
        // The decoded form is used to look on disk, but the address is kept as the page has it:
        // "a%20b.jpg" is looked up as "a b.jpg" and stored with its "%20". A link to another host
        // finds no such file and drops out.
        if (FileExists(pageDir + PercentDecode(written))) pictures.push_back(written);
    }
    return pictures;
}

// Steps B and D: the files of `dir` matching the chosen types, sorted, as addresses below the page's
// directory (`prefix` + name).
std::vector<std::string> MatchingFiles(const std::string& dir, const std::string& prefix,
                                       const std::string& patterns) {
    // The results are addresses and not paths: with the prefix "index.htm-links/" the file a.jpg
    // becomes "index.htm-links/a.jpg".
    std::vector<std::string> names = FindMatchingFiles(dir, patterns);
    SortNoCase(names);
    std::vector<std::string> pictures;
    for (const std::string& name : names)
        if (FileExists(dir + name)) pictures.push_back(prefix + name);
    return pictures;
}

// Step C: the files of the page's "-links" (and "-img") directories, or of its whole directory.
std::vector<std::string> ScannedFiles(const std::string& page, const std::string& pageDir,
                                      const ReportContext& ctx) {
    const bool thumbs = ctx.config.SlideShowThumbs;
    const std::string& types = ctx.config.SelectedPatterns;
    // `page` is the full path, so the directory lies beside the start page and is named after it:
    // "index.htm" has "index.htm-links".
    const std::string links = page + "-links";
    const std::string img = page + "-img";
    std::vector<std::string> list;
    if (DirectoryExists(links)) VerzList_types(links, list, types, kScanDepth, ctx.keepAlive);
    if (thumbs && DirectoryExists(img)) VerzList_types(img, list, types, kScanDepth, ctx.keepAlive);
    if (!thumbs) getOnlyLinks(list, "", "-img");
    // Nothing of the chosen types was found, so files of any type are taken from the same places.
    if (list.empty()) {
        for (std::string& file : ListAllFiles(links, kScanDepth, ctx.keepAlive))
            list.push_back(std::move(file));
        if (thumbs)
            for (std::string& file : ListAllFiles(img, kScanDepth, ctx.keepAlive))
                list.push_back(std::move(file));
    }
    if (!thumbs) getOnlyLinks(list, "-links", "");
    // The last resort takes in everything below the page's directory, whatever its type. Slideshow
    // pages left from an earlier run would land in the list here had createSlideShow not removed
    // them.
    if (list.empty()) list = ListAllFiles(pageDir, kScanDepth, ctx.keepAlive);
    if (thumbs) getOnlyLinks(list, "", "-img");
    SortNoCase(list);
    for (std::string& path : list)
        path = StartsWithNoCase(path, pageDir) ? BackslashToSlash(path.substr(pageDir.size()))
                                               : FileUrlOfPath(path);
    return list;
}

// Without thumbs the first source that yields anything wins: the page's own links, then the
// "-links" directory, then the scan. With thumbs the first two are skipped. Files of the chosen
// types beside the page are the last try in both cases.
std::vector<std::string> FindPictures(const std::string& page, const std::string& pageDir,
                                      const ReportContext& ctx) {
    const bool thumbs = ctx.config.SlideShowThumbs;
    const std::string& types = ctx.config.SelectedPatterns;
    std::vector<std::string> pictures;
    if (!thumbs) pictures = LinkedFiles(page, pageDir, types, ctx.keepAlive);
    const std::string pageName = fs::path(page).filename().string();
    if (pictures.empty() && !thumbs)
        pictures = MatchingFiles(page + "-links" + kPathSep, pageName + "-links/", types);
    if (pictures.empty() || thumbs) pictures = ScannedFiles(page, pageDir, ctx);
    if (pictures.empty()) pictures = MatchingFiles(pageDir, "", types);
    return pictures;
}

// The script starts with nr at -1, so the first step forward shows picture 0, and stepping past
// either end wraps round. In prevpic the final showing(nr) runs in both branches, despite its
// indentation. The functions use the array l, which AddControls declares further down; that works
// because they run on a click, after the page has loaded.
PageLines SlideshowHead(const std::string& page, const ReportContext& ctx) {
    // The browser's timer counts in milliseconds: an interval of 5 is written as 5000.
    const std::string s = std::to_string(ctx.config.SlideShowInterval * 1000);
    const fs::path importDir = fs::path(page).parent_path();
    PageLines lines = HeadLines();
    lines.insert(lines.end(), {"<BASE TARGET=\"rechts\">",
                               "<TITLE>Slideshow</TITLE>",
                               "<script language=\"JavaScript\">",
                               "<!-- ",
                               "var nr = -1;",
                               "var running = false;",
                               "function showing(nm){",
                               "  if (top.location != location)",
                               "    parent.rechts.location.href = l[nm];",
                               "    else",
                               "    {",
                               "      rechts = window.open(l[nm], \"rechts\", "
                               "\"location=yes,scrollbars=yes,toolbar=yes,resizable=yes\"); ",
                               "      rechts.focus();",
                               "    }",
                               "}",
                               "function nextpic() {",
                               "  if (nr < l.length-1)",
                               "    nr++;",
                               "    else",
                               "     nr=0;",
                               "  showing(nr); }",
                               "function prevpic() {",
                               "  if (nr > 0)",
                               "    nr--;",
                               "    else",
                               "      nr=l.length-1;",
                               "      showing(nr); }",
                               "function showpic() {",
                               "  if (running) {",
                               "    if (nr < l.length-1)",
                               "      nr++;",
                               "      else",
                               "        nr=0;",
                               "    showing(nr);",
                               "    setTimeout('showpic()', " + s + ");",
                               " }",
                               "}",
                               "function startshow(pic) {",
                               "  running=true;",
                               "  showing(pic);",
                               "  nr = pic;",
                               "  setTimeout('showpic()', " + s + ");",
                               "}",
                               "function stopshow() {",
                               "  if (running==true)",
                               "    running=false;",
                               "      else",
                               "      startshow(nr);",
                               "}",
                               "// -->",
                               "</script>",
                               "</HEAD>",
                               BodyLine(ctx.config)});
    PageLines font;
    AddFontLines(font, ctx.config.ReportFontSize);
    font.resize(2);  // an empty line in place of the size: the head always has the same number of lines
    lines.insert(lines.end(), font.begin(), font.end());
    lines.push_back("<A HREF=\"../report.htm\" TARGET=\"links\">" +
                    EscapeHtml(importDir.parent_path().filename().string()) + "</A><BR><HR>");
    lines.push_back("<B>" + EscapeHtml(importDir.filename().string()) + "</B><BR>");
    return lines;
}

// Pages count from 0: 0 has the plain name that ImportPageLine looks for, 1 is "TramelSL-1.htm".
// Numbered names must keep fitting the mask "TramelSL*.htm", or createSlideShow would not find
// them for deletion.
std::string SlideshowPageName(size_t page) {
    return page == 0 ? std::string(kSlideshowPageName) : "TramelSL-" + std::to_string(page) + ".htm";
}

// `remain` says that another page follows. The number shown is one higher than the index, so index
// 1 as the last page gives a link back and the number 2. A lone page gets neither links nor a
// number, just the rule and an empty centred block.
PageLines Navigation(size_t page, bool remain, char lang) {
    PageLines lines = {"<HR><center>"};
    if (page > 0)
        lines.push_back("<A href=\"" + SlideshowPageName(page - 1) +
                        "\" Target=\"links\">&lt;&lt;&lt;</A> / ");
    if (remain || page > 0)
        lines.push_back(std::string(kSlideshowPageWord.In(lang)) + std::to_string(page + 1));
    if (remain)
        lines.push_back(" / <A href=\"" + SlideshowPageName(page + 1) +
                        "\" Target=\"links\">&gt;&gt;&gt;</A> ");
    lines.push_back("</center>");
    return lines;
}

// The script opened here is left open on purpose: WritePages adds the lines filling l, and AddTail
// closes it. The three parts must stay in this order.
void AddControls(PageLines& lines) {
    lines.insert(
        lines.end(),
        {"<form name=\"show\">",
         "<center><input type=\"button\" value=\"<<<\" onClick=\"prevpic()\"> <input type=\"button\" "
         "value=\">>>\" onClick=\"nextpic()\"><BR>",
         "<input type=\"button\" value=\"Start\" onClick=\"startshow(0)\"> <input type=\"button\" "
         "value=\"Stop\" onClick=\"stopshow()\"></center>",
         "</form>", "<script language=\"JavaScript\">", "<!-- ", "var x = 0;", "var l = new Array();"});
}

// The loop prints one link for each entry of l and relies on the indexes running from 0 without
// gaps. The address stands in single quotes here, which is why PageAddress escapes that character.
void AddTail(PageLines& lines) {
    lines.insert(lines.end(),
                 {"var lang=l.length;", "while (x < lang) {",
                  "document.write(\"<nobr><A HREF='\"+ l[x] + \"' >\" +l[x] + \"</A></nobr><BR>\");", "x++;",
                  "}", "// -->", "</script>", "</font></font></HTML>"});
}

void WritePages(const std::vector<std::string>& pictures, const std::string& page, const std::string& pageDir,
                bool splitPages, const ReportContext& ctx) {
    const PageLines head = SlideshowHead(page, ctx);
    // Unsplit, one page takes the whole list. The step is then 0 just for an empty list, and in
    // that case the loop does not run at all.
    const size_t perPage = splitPages ? kPicturesPerSlideshowPage : pictures.size();
    for (size_t first = 0, number = 0; first < pictures.size(); first += perPage, ++number) {
        // The last page takes what is left. If the limit were 50, 120 pictures would give the
        // ranges 0 to 49, 50 to 99 and 100 to 119.
        const size_t end = std::min(first + perPage, pictures.size());
        PageLines lines = head;
        if (splitPages) {
            const PageLines nav = Navigation(number, end < pictures.size(), ctx.lang);
            lines.insert(lines.end(), nav.begin(), nav.end());
        }
        AddControls(lines);
        // Each page has its own array, so the index starts again at 0 while i runs on through the
        // whole list.
        for (size_t i = first; i < end; ++i)
            lines.push_back("l[" + std::to_string(i - first) + "] = \"" + PageAddress(pictures[i]) + "\";");
        AddTail(lines);
        const std::string file = pageDir + SlideshowPageName(number);
        // The old pages are gone by now: a file still there is a download of that name, kept.
        if (FileExists(file))
            ctx.Diagnose("slideshow: " + file + " is not a slideshow page of this program; left as it is");
        else if (!SaveLines(file, lines))
            ctx.Diagnose("slideshow: cannot write " + file);
    }
}

}  // namespace

// Keeps the entries that contain `must` and lack `mustNot`, anywhere in the path and with case
// respected. An empty string sets no condition; without that test an empty `mustNot` would be
// found in every entry and clear the list.
void getOnlyLinks(std::vector<std::string>& list, std::string_view must, std::string_view mustNot) {
    std::erase_if(list, [&](const std::string& entry) {
        return (!mustNot.empty() && entry.find(mustNot) != std::string::npos) ||
               (!must.empty() && entry.find(must) == std::string::npos);
    });
}

void createSlideShow(const std::string& startPage, bool rebuildReport, bool splitPages,
                     const ReportContext& ctx) {
    // Without the start page nothing is done at all, and the directory's report page is not
    // rebuilt either.
    if (!FileExists(startPage)) return;
    const std::string pageDir = StripFileName(startPage);
    for (const std::string& name : FindMatchingFiles(pageDir, "*")) {
        const std::string file = pageDir + name;
        // The name alone does not decide: a download that fits the mask but lacks the program's
        // head lines is kept.
        if (compareDateiname(file, pageDir + "TramelSL*.htm") && WrittenByTramel(file)) DeleteFile(file);
    }

    const std::vector<std::string> pictures = FindPictures(startPage, pageDir, ctx);
    if (!pictures.empty()) WritePages(pictures, startPage, pageDir, splitPages, ctx);
    // This has to follow the writing, because the report page links a slideshow just when its file
    // exists. It also runs when no pictures were found, so that the link to a deleted slideshow
    // goes away.
    if (rebuildReport) {
        const fs::path log = fs::path(pageDir).parent_path().parent_path() / "report.log";
        generateHTMLreport(log.string(), ctx.downloadDir, ctx);
    }
}

}  // namespace tramel
