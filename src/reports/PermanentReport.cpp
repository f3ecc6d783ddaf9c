/*
 * Finds the stored versions of a permanent link on disk and shows them as a page. ListOfPermanents
 * turns one link into log lines of day, path and title; the lines of the links are gathered in
 * p-report.log, and createPermanentReportHTML reads that file back. The two share only the log's
 * layout: three fields separated by ";", path and title in quotes, sorted so that the lines of a
 * day stand together.
 */
#include "reports/PermanentReport.h"

#include <charconv>
#include <filesystem>
#include <unordered_set>

#include "engine/UrlNames.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/PermanentLinksFormat.h"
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

std::string Field(std::string_view line, int index) {
    return GetField(line, ";", "\"", index);
}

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
    // A path below `root` is stored relative with "/", so it can serve as a link from a page in
    // `root`; another path stays whole.
    if (StartsWithNoCase(path, root)) shown = BackslashToSlash(path.substr(root.size()));
    return DateToStrSix(ModificationTime(path).value_or(0)) + ";\"" + shown + "\";\"" + std::string(title) +
           "\"";
}

// The date of a day number as the user writes it; the text itself when it is not a day number.
std::string DayText(const std::string& day) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(day.data(), day.data() + day.size(), number);
    // The number must fill the whole text: "12x" stops early and an empty text fails, and both are
    // shown unchanged.
    if (error != std::errc() || end != day.data() + day.size()) return day;
    return ShortDateText(DayNumberToTime(number));
}

std::vector<std::string> DistinctLines(std::vector<std::string> lines) {
    std::unordered_set<std::string> seen;
    std::erase_if(lines, [&seen](const std::string& line) { return !seen.insert(line).second; });
    return lines;
}

}  // namespace

void NumberDoubleTitles(std::vector<std::string>& lines) {
    // Three lines of one day titled News become News, News (1) and News (2); later rounds read the
    // new titles, which now differ. The inner loop stops at the first other day, so
    // ListOfPermanents sorts before it calls this.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string key = Field(lines[i], 0);
        const std::string title = Field(lines[i], 2);
        int n = 1;
        for (size_t j = i + 1; j < lines.size() && Field(lines[j], 0) == key; ++j) {
            if (Field(lines[j], 2) != title) continue;
            lines[j] =
                key + ";\"" + Field(lines[j], 1) + "\";\"" + title + " (" + std::to_string(n++) + ")\"";
        }
    }
}

std::vector<std::string> ListOfPermanents(std::string_view line, const std::string& root,
                                          const ReportContext& ctx) {
    std::vector<std::string> paths;
    if (line.empty()) return paths;
    const std::string address = Field(line, 0);
    const std::string title = Field(line, 2);
    std::string name = FileNameOfURL(address, "document.htm");
    if (ctx.config.CgiToHTML) name = cgiTOhtml(name);
    // A directory pattern's versions lie in a date directory below it, or in it directly when the link
    // adds no date directory.
    const std::string saveAs = Field(line, 3);
    std::vector<std::string> patterns = {SternForJoker(saveAs, name)};
    if (!saveAs.empty() && saveAs.back() == kPathSep)
        patterns.push_back(SternForJoker(saveAs + "<name>", name));
    for (const std::string& pattern : patterns) {
        // The text before the first star gives the directory to start in: "d/news/a*.htm" starts
        // in "d/news/". One level below is searched as well, which reaches the date directories.
        // Without a star the search starts in the download directory.
        const size_t star = pattern.find('*');
        const std::string start = star == std::string::npos ? ctx.downloadDir : pattern.substr(0, star);
        VerzList(StripFileName(start), paths, pattern, 1, ctx.keepAlive);
    }
    // Report pages are removed first, or their numbered versions would be added too. Both patterns
    // may have found the same file; AddNumberedVersions drops the repeat.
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
    // Links with the same title can match the same file and so leave equal lines in the log.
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
        lines.push_back(std::string(kPermanentListFor.In(ctx.lang)) + ctx.ConfigName() + "</center></B><HR>");
    } else {
        lines.push_back("<HR><B><center>" + ctx.ConfigName() + "</center></B><HR>");
    }
    std::string lastDay;
    // The newest day stands last in the sorted log, so reading backwards puts it on top.
    for (size_t i = entries.size(); i-- > 0;) {
        const std::string& entry = entries[i];
        if (entry.empty()) continue;
        const std::string day = Field(entry, 0);
        if (day != lastDay) {
            if (i + 1 != entries.size()) lines.push_back("<BR>");
            lastDay = day;
            lines.push_back("<B>" + DayText(day) + "</B><BR>");
        }
        lines.push_back("<nobr>&nbsp;<A HREF=\"" + PageAddress(Field(entry, 1)) + "\">" + Field(entry, 2) +
                        "</A></nobr><BR>");
    }
    lines.push_back("</font></font></HTML>");
    const std::string page = root + (haveImportList ? "p-report.htm" : "report.htm");
    if (SaveLines(page, lines)) return true;
    ctx.Diagnose("report: cannot write " + page);
    return false;
}

}  // namespace tramel
