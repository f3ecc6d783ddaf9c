#include "reports/PermanentReport.h"

#include <charconv>
#include <filesystem>
#include <unordered_set>

#include "engine/ReportBookkeeping.h"
#include "engine/UrlNames.h"
#include "engine/text/HtmlText.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/permanent/PermanentLinksFormat.h"
#include "platform/Ascii.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"
#include "reports/ReportFiles.h"
#include "reports/ReportPages.h"
#include "reports/ReportTexts.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

// Keeps the report's own files out of the list, since a wide save pattern can match them. The
// three pages count only directly in `root`, the cache directory with everything below it.
bool IsReportPage(const std::string& path, const std::string& root) {
    const std::string low = LowerAscii(path);
    const std::string lowRoot = LowerAscii(root);
    return low == lowRoot + "all.htm" || low == lowRoot + "report.htm" || low == lowRoot + "p-report.htm" ||
           low.find(lowRoot + "cache" + kPathSep) != std::string::npos;
}

// Drops repeated paths and adds, after each path, the numbered versions that follow it on disk (x.htm,
// x-00001.htm, ...).
void AddNumberedVersions(std::vector<std::string>& paths) {
    std::unordered_set<std::string> known;
    std::erase_if(paths,
                  [&known](const std::string& path) { return !known.insert(LowerAscii(path)).second; });
    // New paths are appended to the vector being walked, so they are examined in turn: x.htm adds
    // x-00001.htm, which adds x-00002.htm, until a number is missing on disk. An index survives
    // the growth, where an iterator would not.
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string next = NextNumberedName(paths[i]);
        if (FileExists(next) && known.insert(LowerAscii(next)).second) paths.push_back(std::move(next));
    }
}

std::string PermanentLogLine(const std::string& path, const std::string& root, std::string_view title) {
    std::string shown = path;
    if (StartsWithNoCase(path, root)) shown = BackslashToSlash(path.substr(root.size()));
    return WriteReportLine({DateToStrSix(ModificationTime(path).value_or(0)), shown, std::string(title)});
}

std::vector<std::string> DistinctLines(std::vector<std::string> lines) {
    std::unordered_set<std::string> seen;
    std::erase_if(lines, [&seen](const std::string& line) { return !seen.insert(line).second; });
    return lines;
}

}  // namespace

// The date of a day number as the user writes it; the text itself when it is not a day number.
std::string DayText(const std::string& day) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(day.data(), day.data() + day.size(), number);
    // The number must fill the whole text: "12x" stops early and an empty text fails, and both are
    // shown unchanged.
    if (error != std::errc() || end != day.data() + day.size()) return day;
    return ShortDateText(DayNumberToTime(number));
}

void NumberDoubleTitles(std::vector<std::string>& lines) {
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const ReportLine first = ReadReportLine(lines[i]);
        int n = 1;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            ReportLine other = ReadReportLine(lines[j]);
            if (other.day != first.day) break;
            if (other.title != first.title) continue;
            other.title += " (" + std::to_string(n++) + ")";
            lines[j] = WriteReportLine(other);
        }
    }
}

std::vector<std::string> ListOfPermanents(std::string_view line, const std::string& root,
                                          const ReportContext& ctx) {
    std::vector<std::string> paths;
    if (line.empty()) return paths;
    const TPermanentLink link = ReadPermanentLink(line);
    const std::string& title = link.title;
    std::string name = FileNameOfURL(link.address, "document.htm");
    if (ctx.config.CgiToHTML) name = cgiTOhtml(name);
    // A directory pattern's versions lie in a date directory below it, or in it directly when the link
    // adds no date directory.
    const std::string& saveAs = link.pattern;
    std::vector<std::string> patterns = {SternForJoker(saveAs, name)};
    if (!saveAs.empty() && saveAs.back() == kPathSep)
        patterns.push_back(SternForJoker(saveAs + "<name>", name));
    for (const std::string& pattern : patterns) {
        const size_t star = pattern.find('*');
        const std::string start = star == std::string::npos ? ctx.downloadDir : pattern.substr(0, star);
        VerzList(StripFileName(start), paths, pattern, 1, ctx.keepAlive);
    }
    std::erase_if(paths, [&root](const std::string& path) { return IsReportPage(path, root); });
    AddNumberedVersions(paths);

    std::vector<std::string> lines;
    lines.reserve(paths.size());
    for (const std::string& path : paths) lines.push_back(PermanentLogLine(path, root, title));
    SortNoCase(lines);
    NumberDoubleTitles(lines);
    return lines;
}

bool createPermanentReportHTML(bool haveImportList, const std::string& root, const ReportContext& ctx) {
    const std::string log = root + "p-report.log";
    if (!FileExists(log)) return false;
    const std::vector<std::string> entries = DistinctLines(LoadLines(log));
    const bool home = ctx.IsDownloadDir(root);

    PageLines lines = HeadLines();
    lines.insert(lines.end(),
                 {"<BASE TARGET=\"rechts\">", "<TITLE>Report</TITLE></HEAD>", BodyLine(ctx.config)});
    AddFontLines(lines, ctx.config.ReportFontSize);
    if (home)
        AddConfigurationsLink(lines, ctx, "<nobr><A HREF=\"[[u]]\" TARGET=\"links\">", "</A></nobr><BR>");
    if (haveImportList) {
        lines.push_back((home ? "<BR>" : "") + std::string(kImportListLink.In(ctx.lang)));
        lines.push_back(std::string(kPermanentListFor.In(ctx.lang)) + EscapeHtml(ctx.ConfigName()) +
                        "</center></B><HR>");
    } else {
        lines.push_back("<HR><B><center>" + EscapeHtml(ctx.ConfigName()) + "</center></B><HR>");
    }
    std::string lastDay;
    for (size_t i = entries.size(); i-- > 0;) {
        const std::string& entry = entries[i];
        if (entry.empty()) continue;
        const ReportLine line = ReadReportLine(entry);
        const std::string& day = line.day;
        if (day != lastDay) {
            if (i + 1 != entries.size()) lines.push_back("<BR>");
            lastDay = day;
            lines.push_back("<B>" + EscapeHtml(DayText(day)) + "</B><BR>");
        }
        lines.push_back("<nobr>&nbsp;<A HREF=\"" + PageAddress(line.path) + "\">" + EscapeHtml(line.title) +
                        "</A></nobr><BR>");
    }
    lines.push_back("</font></font></HTML>");
    const std::string page = root + (haveImportList ? "p-report.htm" : "report.htm");
    if (SaveLines(page, lines)) return true;
    ctx.Diagnose("report: cannot write " + page);
    return false;
}

}  // namespace tramel
