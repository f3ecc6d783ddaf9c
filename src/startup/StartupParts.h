#pragma once
// The work the start-up hands to other parts of the program. Each is set by the part that does the
// work; an unset one means that part is not in this program, and the start-up acts as described here.
#include <functional>
#include <string>

namespace tramel {

struct StartupParts {
    // "/install" and "/installger": the setup after installation; "/uninstall": the removal. Unset,
    // the start-up fails with the reason.
    std::function<void(bool german)> runSetup;
    std::function<void()> runRemoval;
    // Builds the download engine over the session, once its download directory and cache list are
    // settled and before any work can start. The two engine calls below are valid from then on.
    std::function<void()> buildEngine;
    // The main window's "process permanent todo-list" command. Unset, the daily run is skipped.
    std::function<void()> processPermanentLinks;
    // The scheduler's title update and start of loading. Unset, no todo question is asked and todo.lst
    // stays pending, so no deferred entry is taken from the file without being loaded.
    std::function<void()> updatetitle;
    std::function<void()> loadlist;
    // Report mode: save the pending report lists and generate the pages; true when generated. Unset,
    // nothing is generated and nothing is shown.
    std::function<bool()> generateReports;
    // Opens a page in the browser.
    std::function<void(const std::string& file)> showInBrowser;
    // The desktop's web browser, which becomes the browser setting at the first start. Unset, the
    // setting stays as stored.
    std::function<std::string()> desktopBrowser;
};

}  // namespace tramel
