#pragma once
// What the next report run has to do, noted while downloads run: stale report pages to delete and log
// lines waiting to be written; and the lines' format, shared by report.log and p-report.log:
//   day number ";" "path" ";" "title"
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tramel {

// The pending lists, owned by the session and flushed by savereportlists.
struct ReportBookkeeping {
    std::vector<std::string> ReportLines;           // lines for the day's report.log
    std::vector<std::string> PermanentReportLines;  // lines for p-report.log, pending until their file exists
    std::vector<std::string> DeleteFilesList;       // stale generated pages (full paths)
    // Directories whose files' stale pages are already in DeleteFilesList: every further file saved there
    // names the same pages, and looking them up again costs a dozen file-system calls per file. Emptied
    // together with DeleteFilesList.
    std::unordered_set<std::string> NotedDirectories;
    bool ReportBusy = false;  // set while savereportlists writes
    bool FlushAgain = false;  // asked for while a flush ran: it flushes once more
};

// One line of report.log (one import) or of p-report.log (one version of a permanent link).
struct ReportLine {
    std::string day;   // the day number text; "00.00.00" on lines rebuilt from a directory scan
    std::string path;  // the start page ("../" + path below the report root) or the permanent file
    std::string title;
    bool operator==(const ReportLine&) const = default;
};

std::string WriteReportLine(const ReportLine& line);
ReportLine ReadReportLine(std::string_view text);

// The report line of an import started `now` whose start page is `startPage` below `downloadDir`.
std::string ImportReportLine(const std::string& startPage, const std::string& downloadDir,
                             std::string_view title, std::time_t now = std::time(nullptr));
// The permanent report line of a permanent link queued `now` into `target`: the target relative to
// `downloadDir` when it lies below it, else as it stands.
std::string PermanentReportLine(const std::string& target, const std::string& downloadDir,
                                std::string_view title, std::time_t now = std::time(nullptr));

// The report page of the first-level directory (below `downloadDir`) holding the existing `file`, or
// empty (also for a file directly in `downloadDir`).
std::string reportfile(const std::string& file, const std::string& downloadDir);
// The nearest file called `name` in the directory of `file` or above it, up to and including the
// first-level directory below `downloadDir`; empty when there is none.
std::string FollowParentFile(const std::string& file, std::string_view name, const std::string& downloadDir);
// Notes the report pages that list the newly saved `file` as stale: its directory's report page and
// the nearest slideshow page above it.
void NoteSavedFile(ReportBookkeeping& reports, const std::string& file, const std::string& downloadDir);

}  // namespace tramel
