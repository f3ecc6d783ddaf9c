#pragma once
// The report logs beside the downloads: the pending lines of the imports and of the permanent links go
// to disk here, and stale report pages are deleted, so the next report run starts from the logs.
#include <ctime>
#include <string>

#include "engine/ReportBookkeeping.h"
#include "reports/ReportContext.h"

namespace tramel {

// Writes the pending lists: deletes the stale pages of `DeleteFilesList`, appends `ReportLines` to the
// report.log of the day directory of `now` below the download directory, and appends every line of
// `PermanentReportLines` whose file exists to its "p-report.log" (the others stay pending until their
// download has arrived); then brings the permanent list page, the group logs and the group page up to
// date. Returns the report.log written, or empty when there was none. A directory that cannot be made is
// reported through the prompter; its lines stay pending. A call made while a flush runs (from an event
// handled meanwhile) returns at once and makes the running flush go once more.
// Throws std::filesystem::filesystem_error when a log cannot be written; the lines not written stay
// pending.
std::string savereportlists(ReportBookkeeping& reports, const ReportContext& ctx,
                            std::time_t now = std::time(nullptr));

}  // namespace tramel
