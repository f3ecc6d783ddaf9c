#pragma once
// The report logs beside the downloads: the pending lines of the imports and of the permanent links go
// to disk here, and stale report pages are deleted, so the next report run starts from the logs.
#include <ctime>
#include <string>

#include "engine/ReportBookkeeping.h"
#include "ui/Prompter.h"

namespace tramel {

// Writes the pending lists: deletes the stale pages of `DeleteFilesList`, appends `ReportLines` to the
// report.log of the day directory of `now` below `downloadDir`, and appends every line of
// `PermanentReportLines` whose file exists to `downloadDir` + "p-report.log" (the others stay pending
// until their download has arrived). Returns the report.log written, or empty when there was none.
// A directory that cannot be made is reported through `prompter`; its lines stay pending.
std::string savereportlists(ReportBookkeeping& reports, const std::string& downloadDir, Prompter& prompter,
                            char lang, std::time_t now = std::time(nullptr));

}  // namespace tramel
