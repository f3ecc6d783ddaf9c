/*
 * Passes the report's address straight on to the browser object, with `newWindow` choosing between
 * its two calls.
 */
#include "reports/BrowserReportOpener.h"

#include "pages/browser/Browser.h"

namespace tramel {

void BrowserReportOpener::OpenReport(const std::string& url, bool newWindow) {
    if (newWindow)
        browser_.startNewBrowser(url);
    else
        browser_.BrowserOpenHTML(url);
}

}  // namespace tramel
