#pragma once
// Opens report pages through the user's browser as the browser setting names it.
#include "reports/ReportCreator.h"

namespace tramel {

class Browser;

class BrowserReportOpener : public ReportOpener {
public:
    explicit BrowserReportOpener(Browser& browser) : browser_(browser) {}
    // Opened at once rather than after the current event: the report mode ends right after opening.
    void OpenReport(const std::string& url, bool newWindow) override;

private:
    Browser& browser_;
};

}  // namespace tramel
