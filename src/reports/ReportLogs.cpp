#include "reports/ReportLogs.h"

#include <filesystem>
#include <system_error>

#include "engine/LocalFiles.h"
#include "engine/text/StrDiv.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"
#include "reports/GroupLogs.h"
#include "reports/PermanentReport.h"
#include "reports/ReportFiles.h"
#include "reports/ReportPages.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

// Logs are appended: the old content and the new lines are written together, so a crash leaves either.
void AppendLines(const fs::path& log, const std::vector<std::string>& lines) {
    std::string content = ReadWholeFile(log).value_or("");
    for (const std::string& line : lines) content += line + "\r\n";
    WriteFileAtomic(log, content);
}

void DeleteStalePages(ReportBookkeeping& reports) {
    // Only the program's own pages: a download may bear the name of one (a start page "TramelSL.htm").
    for (const std::string& file : reports.DeleteFilesList)
        if (WrittenByTramel(file)) DeleteFile(file);
    reports.DeleteFilesList.clear();
    reports.NotedDirectories.clear();
}

std::string WriteImportLines(ReportBookkeeping& reports, const ReportContext& ctx, std::time_t now) {
    if (reports.ReportLines.empty()) return {};
    const std::string dir = ctx.downloadDir + ValidDirName(ShortDateText(now)) + kPathSep;
    if (!forcedirectoriesPLUS(dir, ctx.prompter, ctx.lang)) return {};
    const std::string log = dir + "report.log";
    AppendLines(log, reports.ReportLines);
    reports.ReportLines.clear();
    return log;
}

bool PermanentFileArrived(const std::string& line, const std::string& downloadDir) {
    const std::string file = ReadReportLine(line).path;
    return !file.empty() && (FileExists(downloadDir + file) || FileExists(file));
}

// True when the list of permanent versions has lines to show.
bool WritePermanentLines(ReportBookkeeping& reports, const ReportContext& ctx) {
    if (reports.PermanentReportLines.empty() ||
        !forcedirectoriesPLUS(ctx.downloadDir, ctx.prompter, ctx.lang))
        return false;
    std::vector<std::string> arrived, pending;
    for (std::string& line : reports.PermanentReportLines)
        (PermanentFileArrived(line, ctx.downloadDir) ? arrived : pending).push_back(std::move(line));
    reports.PermanentReportLines = std::move(pending);
    if (!arrived.empty()) AppendLines(fs::path(ctx.downloadDir) / "p-report.log", arrived);
    return true;
}

// Whether the root's report lists first-level directories (which then have their own pages).
bool HasImportList(const std::string& root) {
    return !FindDirList(root, "report.htm").empty();
}

// One flush of the pending lists and the pages that show them.
std::string FlushOnce(ReportBookkeeping& reports, const ReportContext& ctx, std::time_t now) {
    DeleteStalePages(reports);
    const std::string written = WriteImportLines(reports, ctx, now);
    // The permanent list takes the root's own page only where no import list is there to lose.
    if (WritePermanentLines(reports, ctx))
        createPermanentReportHTML(!written.empty() || HasImportList(ctx.downloadDir), ctx.downloadDir, ctx);
    // A configuration that has had a report is listed in its group.
    if (FileExists(ctx.downloadDir + "report.htm")) checkConfigs(ctx);
    makeMainReport(ctx);
    return written;
}

bool NothingPending(const ReportBookkeeping& reports) {
    return reports.DeleteFilesList.empty() && reports.ReportLines.empty() &&
           reports.PermanentReportLines.empty();
}

}  // namespace

std::string savereportlists(ReportBookkeeping& reports, const ReportContext& ctx, std::time_t now) {
    if (NothingPending(reports)) return {};
    // Waiting here for the running flush would never end: it runs further up this very thread's stack.
    if (reports.ReportBusy) {
        reports.FlushAgain = true;
        return {};
    }
    reports.ReportBusy = true;
    std::string written;
    try {
        do {
            reports.FlushAgain = false;
            const std::string log = FlushOnce(reports, ctx, now);
            if (!log.empty()) written = log;
        } while (reports.FlushAgain && !NothingPending(reports));
    } catch (...) {
        reports.ReportBusy = false;
        reports.FlushAgain = false;
        throw;
    }
    reports.ReportBusy = false;
    return written;
}

}  // namespace tramel
