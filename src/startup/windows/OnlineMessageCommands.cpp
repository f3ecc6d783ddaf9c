/*
 * Joins the online message to the window program through callbacks: whether the main window is
 * closing, how many connections are in use, how to open a link and where to log. A stored message
 * switches the configuration window's button on, and a click on it shows the message again or, if
 * none is left, switches the button off.
 */
#include "startup/windows/OnlineMessageCommands.h"

#include <QPushButton>

#include "engine/Diagnostics.h"
#include "engine/Scheduler.h"
#include "pages/browser/BrowserThreads.h"
#include "reports/ReportContext.h"
#include "startup/DownloadEngine.h"
#include "startup/OnlineMessage.h"
#include "startup/Session.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"

namespace tramel {

OnlineMessageCommands::OnlineMessageCommands(Session& session, ProgramWindows& windows, Browser& browser,
                                             DownloadEngine& engine)
    : s_(session), windows_(windows), browser_(browser), dialog_(std::make_unique<Tform2>()) {
    OnlineMessageContext context{session, engine.SingleFileLoader(), *dialog_};
    context.mainWindowClosing = [&windows] { return windows.Main().Closing(); };
    context.connectionsInUse = [&engine] { return engine.Scheduling().ConnectionsInUse(); };
    context.messageStored = [this] { enableInfoTextButton(true); };
    context.visitMarquilCom = [this](const std::string& link) { VisitMarquilCom(link); };
    context.diagnostic = [&engine](const std::string& why) { engine.DiagnosticLog().errormessage(why); };
    // The message works on the dialog by reference. Its member is declared after the dialog's and
    // so is destroyed first, while the dialog still exists.
    message_ = std::make_unique<OnlineMessage>(std::move(context));
}

OnlineMessageCommands::~OnlineMessageCommands() = default;

void OnlineMessageCommands::Connect() {
    windows_.Configuration().SetCommand("InfoTextButton", [this] {
        // Set at every showing, because the setting may have changed since the last one.
        dialog_->SetWindowOnTop(s_.config.StayOnTop);
        // A kept file without a message (emptied or spoilt by hand) leaves nothing to show again.
        if (!message_->InfoTextButtonClick()) enableInfoTextButton(false);
    });
    // The window may be showing already; it looks again whenever it is shown.
    enableInfoTextButton(message_->HasKeptMessage());
}

void OnlineMessageCommands::Start() {
    dialog_->SetWindowOnTop(s_.config.StayOnTop);
    message_->Start();
}

void OnlineMessageCommands::VisitMarquilCom(const std::string& link) {
    BrowserThread(browser_, BrowserThreadMode::NewBrowser, link.empty() ? std::string(kMakerSite) : link);
}

void OnlineMessageCommands::enableInfoTextButton(bool enabled) {
    // The search gives null if the window has no such button, and then nothing is changed.
    if (auto* button = windows_.Configuration().findChild<QPushButton*>("InfoTextButton"))
        button->setEnabled(enabled);
}

}  // namespace tramel
