#pragma once
// The pages of the first-level directories of a report root, rebuilt from a scan of their imports.
#include <string>
#include <vector>

#include "reports/ReportContext.h"

namespace tramel {

struct ImportReportRun {
    bool makePages = true;  // write each directory's report.log and page (and slideshows)
    bool force = false;     // rebuild every directory, not only those whose page is missing or old
    int progressFrom = 25;  // progress while the directories are scanned
    int progressTo = 100;
    bool exportListing = false;  // list the imports for the export instead of writing report lines
};

// Scans the first-level directories of `root`, newest first. In report mode the result holds the
// directories (relative, "/" separated) that have imports; in export listing mode one line per
// directory: the directory and each import's start page (import directory + "/" + page), all quoted.
std::vector<std::string> CreateImportReports(const std::string& root, const ImportReportRun& run,
                                             const ReportContext& ctx);

}  // namespace tramel
