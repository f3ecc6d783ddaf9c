#include "reports/ImportReports.h"

#include <filesystem>

#include "engine/ReportBookkeeping.h"
#include "engine/UrlNames.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/import/ShortcutFiles.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"
#include "reports/ReportFiles.h"
#include "reports/ReportPages.h"
#include "reports/Slideshow.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

// A page that is at least as new as its log needs no rebuilding.
bool PageIsCurrent(const std::string& sub) {
    std::error_code pageError, logError;
    const auto page = fs::last_write_time(sub + "report.htm", pageError);
    const auto log = fs::last_write_time(sub + "report.log", logError);
    return !pageError && !logError && page >= log;
}

// The start page's file name in `importDir`, as the import saved it; empty when it is not there.
std::string StartPageName(const std::string& importDir) {
    const std::optional<fs::path> shortcut = FindNoCase(importDir, kShortcutFileName);
    if (!shortcut) return {};
    const std::string name = ValidDirName(FileNameOfURL(ShortcutURL(*shortcut), "document.htm"));
    if (FileExists(importDir + name)) return name;
    const std::string converted = cgiTOhtml(name);
    return FileExists(importDir + converted) ? converted : std::string();
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The imports of the first-level directory `sub`, newest first: report lines rebuilt from the scan (and
// their slideshows), or in export listing mode each import's start page.
std::vector<std::string> ScanImports(const std::string& sub, const std::string& rel,
                                     const ImportReportRun& run, const ReportContext& ctx) {
    std::vector<std::string> lines;
    const std::vector<std::string> imports = FindDirList(sub, kShortcutFileName);
    for (size_t k = imports.size(); k-- > 0;) {
        const std::string& d = imports[k];
        const std::string importDir = sub + d + kPathSep;
        const std::string name = StartPageName(importDir);
        if (name.empty()) continue;
        if (run.exportListing) {
            lines.push_back(d + kPathSep + name);
        } else {
            lines.push_back(WriteReportLine({"00.00.00", "../" + rel + "/" + d + "/" + name, d}));
            if (run.makePages && ctx.config.SlideShow &&
                (run.force || !FileExists(importDir + kSlideshowPageName)))
                createSlideShow(importDir + name, false, true, ctx);
        }
        if (!run.makePages && !run.exportListing) break;
    }
    return lines;
}

std::string ResultLine(const std::string& rel, const std::vector<std::string>& lines, bool exportListing) {
    if (!exportListing) return rel;
    std::string line = Quoted(rel);
    for (const std::string& entry : lines) (line += ";") += Quoted(entry);
    return line;
}

// The directory's scanned lines replace its appended log, and its page is made from them; a directory
// without imports loses both (a "report.htm" the program did not write is a download and stays).
void WriteDirectoryPage(const std::string& sub, const std::string& root,
                        const std::vector<std::string>& lines, const ReportContext& ctx) {
    if (lines.empty()) {
        DeleteFile(sub + "report.log");
        if (WrittenByTramel(sub + "report.htm")) DeleteFile(sub + "report.htm");
    } else if (SaveLines(sub + "report.log", lines)) {
        generateHTMLreport(sub + "report.log", root, ctx);
    } else {
        ctx.Diagnose("report: cannot write " + sub + "report.log");
    }
}

}  // namespace

std::vector<std::string> CreateImportReports(const std::string& root, const ImportReportRun& run,
                                             const ReportContext& ctx) {
    std::vector<std::string> result;
    std::vector<std::string> dirs = FindDirList(root, "");
    MoveExportedDirectories(dirs, root);
    const size_t count = dirs.size();
    for (size_t i = count; i-- > 0;) {
        ctx.KeepAliveNow();
        const std::string sub = root + dirs[i] + kPathSep;
        if (run.force || !PageIsCurrent(sub)) {
            const std::string rel = BackslashToSlash(dirs[i]);
            const std::vector<std::string> lines = ScanImports(sub, rel, run, ctx);
            if (!lines.empty() && !rel.empty()) result.push_back(ResultLine(rel, lines, run.exportListing));
            if (run.makePages) WriteDirectoryPage(sub, root, lines, ctx);
        }
        ctx.prompter.SetProgress(run.progressFrom +
                                 static_cast<int>((run.progressTo - run.progressFrom) * (count - i) / count));
        ctx.KeepAliveNow();
    }
    return result;
}

}  // namespace tramel
