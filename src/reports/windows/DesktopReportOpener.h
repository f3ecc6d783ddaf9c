#pragma once
// Opens report pages with the desktop's handler for local pages, until the program's own browser
// conversation takes this over; and reads the keys that change how the report is opened.
#include "reports/ReportCreator.h"

namespace tramel {

class DesktopReportOpener : public ReportOpener {
public:
    // The desktop chooses the browser window; `newWindow` cannot be passed on.
    void OpenReport(const std::string& url, bool newWindow) override;
};

// Shift and Ctrl as held down at this moment.
ReportKeys HeldReportKeys();

}  // namespace tramel
