/*
 * Connects the main window's report and link commands to the report code and the browser. The
 * report items all lead to Run, whose two flags tell them apart: it has the report written first
 * and shows it only if that succeeded. The two "existing window" items share one session setting
 * and are kept in step with each other and with the configuration window. The handlers capture
 * this object, so it must live as long as the windows can call them.
 */
#include "startup/windows/ReportCommands.h"

#include <QCoreApplication>

#include "engine/Diagnostics.h"
#include "pages/browser/BrowserThreads.h"
#include "reports/BrowserReportOpener.h"
#include "reports/ReportCreator.h"
#include "reports/ReportPages.h"
#include "reports/windows/HeldKeys.h"
#include "startup/DownloadEngine.h"
#include "startup/Session.h"
#include "startup/SessionReports.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"
#include "ui/windows/SkinInfoWindow.h"

namespace tramel {

ReportCommands::ReportCommands(Session& session, ProgramWindows& windows, Browser& browser,
                               DownloadEngine& engine)
    : s_(session), windows_(windows), browser_(browser), engine_(engine) {}

void ReportCommands::Connect() {
    TDownloadform& main = windows_.Main();
    for (const char* item : {"showreport1", "showreport1plus"})
        main.SetCommandHandler(item, [this] { Run(false, true); });
    main.SetCommandHandler("newfiles1", [this] { Run(false, false); });
    for (const char* item : {"reportcreator1", "reportcreator1plus"})
        main.SetCommandHandler(item, [this] { Run(true, true); });
    main.SetCommandHandler("allfiles1", [this] { Run(true, false); });
    main.SetSystemCommandHandler(kCmdShowReport, [this] { Run(false, true); });
    connectExistingWindow("useexistingwindow1");
    connectExistingWindow("useexistingwindow1plus");
    main.SetCommandHandler("Image1",
                           [this] { BrowserThread(browser_, BrowserThreadMode::NewBrowser, kMakerSite); });
    windows_.SkinInfo().OnAddress([this](const std::string& address) {
        BrowserThread(browser_, BrowserThreadMode::NewBrowser, address);
    });
}

void ReportCommands::Run(bool all, bool show) {
    // Keeps the windows responsive during long work; handlers may therefore run in the middle of a
    // report.
    const KeepAlive keepAlive = [] { QCoreApplication::processEvents(); };
    const ReportContext ctx =
        ReportContextFor(s_, windows_.Dialog(), keepAlive,
                         [this](const std::string& why) { engine_.DiagnosticLog().errormessage(why); });
    // The report is made whatever `show` says; Run(true, false) ends here even after success.
    if (!RunReportCommand(all, s_.reports, s_.permanent.lines, ctx, &windows_) || !show) return;
    BrowserReportOpener opener(browser_);
    // The held keys are read now, once the report is written, not when the command was chosen.
    showreport(FrameIndexPath(s_.downloadDir, ctx), HeldReportKeys(), s_.config, opener, keepAlive);
}

// Both "use existing window" entries show one setting: the report opens in the browser's open window.
void ReportCommands::connectExistingWindow(const char* item) {
    TDownloadform& main = windows_.Main();
    // The setting has the opposite sense of the item: checked means SlideShowNewWindow is false.
    main.SetChecked(item, !s_.config.SlideShowNewWindow);
    // `main` refers to the window itself, not to a local copy, so the capture stays valid after
    // this method returns.
    main.SetCommandHandler(item, [this, &main, item] {
        s_.config.SlideShowNewWindow = !main.Checked(item);
        for (const char* other : {"useexistingwindow1", "useexistingwindow1plus"})
            main.SetChecked(other, !s_.config.SlideShowNewWindow);
        windows_.Configuration().ShowSettings();
    });
}

}  // namespace tramel
