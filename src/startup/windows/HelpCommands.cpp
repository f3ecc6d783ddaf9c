/*
 * Three handlers share one remembered context number. The configuration window's signal sets it
 * together with a flag, the opening of the help menu uses up that flag or falls back to the main
 * window's number, and the help command builds the page address from what is left.
 */
#include "startup/windows/HelpCommands.h"

#include <QMenu>

#include "pages/browser/BrowserThreads.h"
#include "startup/HelpPages.h"
#include "startup/Session.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/HelpPageResources.h"
#include "ui/windows/MainWindow.h"

namespace tramel {

HelpCommands::HelpCommands(Session& session, ProgramWindows& windows, Browser& browser)
    : s_(session), windows_(windows), browser_(browser) {}

void HelpCommands::Connect() {
    EnsureHelpPages(s_.programDir, HelpPageResource);
    TDownloadform& main = windows_.Main();
    // The configuration window names its context just before it opens the menu; every other opening
    // is for the main window's.
    QObject::connect(&windows_.Configuration(), &TForm1::helpContextChosen, &main, [this](int context) {
        context_ = context;
        chosen_ = true;
    });
    QObject::connect(main.helpMenu(), &QMenu::aboutToShow, &main, [this] {
        // The flag counts for one opening: after a right click with context 7 the menu keeps 7,
        // and the next opening without a choice goes back to 3.
        if (!chosen_) context_ = kMainWindowContext;
        chosen_ = false;
    });
    main.SetCommandHandler("Help1", [this] {
        EnsureHelpPages(s_.programDir, HelpPageResource);
        BrowserThread(browser_, BrowserThreadMode::NewBrowser,
                      HelpPageAddress(s_.programDir, s_.language, context_));
    });
}

}  // namespace tramel
