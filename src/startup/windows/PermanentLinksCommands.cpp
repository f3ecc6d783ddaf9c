/*
 * Supplies the permanent-link windows and commands with the session's data and with the actions
 * they may call. The constructor sets up the list window once, while both the "load" button and
 * the menu command end in Process, which builds a new context for each call. The sender tells the
 * two apart, and only the button passes row numbers.
 */
#include "startup/windows/PermanentLinksCommands.h"

#include <QCursor>
#include <QMenu>

#include "engine/Scheduler.h"
#include "pages/browser/BrowserThreads.h"
#include "pages/windows/PermanentLinkEditor.h"
#include "pages/windows/PermanentLinksWindow.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"

namespace tramel {

PermanentLinksCommands::PermanentLinksCommands(Session& session, ProgramWindows& windows,
                                               Scheduler& scheduler, Browser& browser)
    : s_(session), windows_(windows), scheduler_(scheduler) {
    PermanentWindowContext context{s_.permanent, s_.config,         s_.secrets,    windows_.Dialog(),
                                   s_.language,  s_.configFileName, s_.downloadDir};
    // A new browser process, as for every address the program shows; the browser refuses any address
    // that is not a web or FTP page, so nothing typed into the field can start another program.
    context.openAddress = [&browser](const std::string& address) {
        BrowserThread(browser, BrowserThreadMode::NewBrowser, address);
    };
    context.showHelp = [this] {
        if (QMenu* help = windows_.Main().helpMenu()) help->popup(QCursor::pos());
    };
    // Asked anew each time, so the answer follows the list as lines come and go.
    windows_.Main().SetPermanentLinksQuery([this] { return !s_.permanent.lines.empty(); });
    windows_.PermanentLinks().SetUp(
        std::move(context), windows_.PermanentLinkEditor(),
        [this](const std::vector<size_t>& rows) { Process(PermanentSender::LoadButton, rows); });
}

void PermanentLinksCommands::showpermanentlinks1Click() {
    windows_.PermanentLinks().showpermanentlinks1Click();
}

void PermanentLinksCommands::processpermanenttodolist1Click() {
    Process(PermanentSender::Command, {});
}

void PermanentLinksCommands::Process(PermanentSender sender, const std::vector<size_t>& rows) {
    PermanentContext context{s_.config,  s_.permanent,      s_.lists,    s_.reports,
                             s_.secrets, windows_.Dialog(), s_.language, s_.downloadDir};
    context.showMainWindow = [this] { windows_.ShowMainWindow(); };
    // Copied at each call, so the owner may set the member after construction; left unset, it
    // stays unset in the context.
    context.clearAutoclose = clearAutoclose;
    context.clearReportShown = [this] { scheduler_.ClearReportShown(); };
    context.showListWindow = [this] { showpermanentlinks1Click(); };
    context.updatetitle = [this] { scheduler_.updatetitle(); };
    context.loadlist = [this] { scheduler_.loadlist(); };
    // The namespace is needed: the member function of the same name takes no arguments and would
    // hide the free one, and the call would not compile.
    tramel::processpermanenttodolist1Click(context, sender, rows);
}

}  // namespace tramel
