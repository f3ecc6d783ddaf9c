#include "reports/ReportLogs.h"

#include <filesystem>
#include <system_error>

#include "engine/LocalFiles.h"
#include "engine/text/StrDiv.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"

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
    for (const std::string& file : reports.DeleteFilesList) {
        std::error_code ignored;
        fs::remove(file, ignored);
    }
    reports.DeleteFilesList.clear();
    reports.NotedDirectories.clear();
}

std::string WriteImportLines(ReportBookkeeping& reports, const std::string& downloadDir, Prompter& prompter,
                             char lang, std::time_t now) {
    if (reports.ReportLines.empty()) return {};
    const std::string dir = downloadDir + ValidDirName(ShortDateText(now)) + kPathSep;
    if (!forcedirectoriesPLUS(dir, prompter, lang)) return {};
    const std::string log = dir + "report.log";
    AppendLines(log, reports.ReportLines);
    reports.ReportLines.clear();
    return log;
}

bool PermanentFileArrived(const std::string& line, const std::string& downloadDir) {
    const std::string file = GetField(line, ";", "\"", 1);
    std::error_code ignored;
    return !file.empty() &&
           (fs::is_regular_file(downloadDir + file, ignored) || fs::is_regular_file(file, ignored));
}

void WritePermanentLines(ReportBookkeeping& reports, const std::string& downloadDir, Prompter& prompter,
                         char lang) {
    if (reports.PermanentReportLines.empty() || !forcedirectoriesPLUS(downloadDir, prompter, lang)) return;
    std::vector<std::string> arrived, pending;
    for (std::string& line : reports.PermanentReportLines)
        (PermanentFileArrived(line, downloadDir) ? arrived : pending).push_back(std::move(line));
    reports.PermanentReportLines = std::move(pending);
    if (!arrived.empty()) AppendLines(fs::path(downloadDir) / "p-report.log", arrived);
}

}  // namespace

std::string savereportlists(ReportBookkeeping& reports, const std::string& downloadDir, Prompter& prompter,
                            char lang, std::time_t now) {
    // Nothing here gives the event loop a turn, so a second call can only come from inside this one.
    if (reports.ReportBusy) return {};
    reports.ReportBusy = true;
    std::string written;
    try {
        DeleteStalePages(reports);
        written = WriteImportLines(reports, downloadDir, prompter, lang, now);
        WritePermanentLines(reports, downloadDir, prompter, lang);
    } catch (...) {
        reports.ReportBusy = false;
        throw;
    }
    reports.ReportBusy = false;
    return written;
}

}  // namespace tramel
