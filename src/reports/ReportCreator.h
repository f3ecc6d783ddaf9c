#pragma once
// The report run: the permanent list, the pages of the first-level directories, the import list, the
// frameset and the group page, with progress shown and the windows disabled meanwhile; and the opening
// of a finished report in the browser.
#include <string>

#include "engine/ReportBookkeeping.h"
#include "pages/links/KeepAlive.h"
#include "reports/ReportContext.h"

namespace tramel {

// The windows that stay disabled while a report run proceeds, so that no command starts meanwhile.
class ReportWindows {
public:
    virtual ~ReportWindows() = default;
    virtual bool ConfigurationWindowEnabled() const = 0;
    // Enables or disables the configuration window and the main window.
    virtual void SetWindowsEnabled(bool enabled) = 0;
};

// Writes the report of `root` (the download directory, or an export target). `ask` with `confirm` first
// asks whether to inspect all downloads (and rebuilds every page); true when the report was written.
// `permanentLines` are the lines of the open configuration's permanent links.
bool reportcreator(bool ask, std::string root, bool confirm, const std::vector<std::string>& permanentLines,
                   const ReportContext& ctx, ReportWindows* windows = nullptr);

// A report the user asked for: the pending report lists written, then the report of the download
// directory. With `all` every page is rebuilt, and the question comes first, so that a "no" leaves every
// page and log as it was (writing the lists deletes the stale pages). A log that cannot be written is
// told to the diagnostic hook; the report is then made from what is on disk. True when written.
bool RunReportCommand(bool all, ReportBookkeeping& pending, const std::vector<std::string>& permanentLines,
                      const ReportContext& ctx, ReportWindows* windows = nullptr);

// Opens pages in the user's browser: in a new window, or in one it already has open.
class ReportOpener {
public:
    virtual ~ReportOpener() = default;
    virtual void OpenReport(const std::string& url, bool newWindow) = 0;
};

// The keys held down when the user asked for the report.
struct ReportKeys {
    bool shift = false;    // nothing is opened
    bool control = false;  // a new browser window, whatever the setting
};

// Opens the page `path` in the browser: in an existing window when "use existing Browser window" is on
// and Ctrl is not held, else in a new one; nothing when Shift is held.
void showreport(const std::string& path, ReportKeys keys, const TConfiguration& config, ReportOpener& opener,
                const KeepAlive& keepAlive = {});

}  // namespace tramel
