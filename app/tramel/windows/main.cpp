// The window program: creates the windows, runs the start-up and then the event loop. The Tramel program
// becomes it (exec) for every command line that needs windows.
#include <QApplication>
#include <exception>
#include <iostream>
#include <memory>

#include "engine/Diagnostics.h"
#include "engine/Scheduler.h"
#include "engine/windows/LoadWindow.h"
#include "engine/windows/PasswordForm.h"
#include "pages/browser/Browser.h"
#include "pages/windows/FrameForm.h"
#include "platform/Shell.h"
#include "reports/BrowserReportOpener.h"
#include "reports/windows/HeldKeys.h"
#include "startup/CommandLine.h"
#include "startup/DownloadEngine.h"
#include "startup/HeadlessImport.h"
#include "startup/Session.h"
#include "startup/SessionReports.h"
#include "startup/StartupSequence.h"
#include "startup/windows/FileManagementCommands.h"
#include "startup/windows/HelpCommands.h"
#include "startup/windows/MainWindowWiring.h"
#include "startup/windows/OnlineMessageCommands.h"
#include "startup/windows/PermanentLinksCommands.h"
#include "startup/windows/ProgramWindows.h"
#include "startup/windows/ReportCommands.h"
#include "startup/windows/SetupParts.h"
#include "startup/windows/SkinInstallation.h"
#include "ui/Texts.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"

namespace {

// The reason comes first: "not enough memory" is rarely why a start fails.
std::string StartFailedMessage(const std::string& reason, char lang) {
    return tramel::IsGerman(lang) ? "Der Start von \"Tramel\" ist fehlgeschlagen:\r\n" + reason
                                  : "Starting of \"Tramel\" failed:\r\n" + reason;
}

}  // namespace

// Control passes through four stages: check the command line, build the objects that need no
// engine, let StartupSequence call back through `parts` for the rest, then run the event loop. The
// exit code is kCannotStart for a command line that does not belong here, 0 when the start-up
// sequence reports Ended, 1 after an exception, and otherwise what the event loop returns.
int main(int argc, char** argv) {
    using namespace tramel;
    // Skips the program name. With argc 3 the range runs from argv + 1 to argv + 3, two arguments;
    // with argc 0 the min keeps it empty instead of starting past its end.
    CommandLine line = ParseCommandLine({argv + std::min(argc, 1), argv + argc});
    // The Tramel program has answered these before it became this one.
    if (line.help || !line.usageError.empty() || line.Headless()) {
        std::cerr << "Tramel-windows: start this as Tramel\n";
        return kCannotStart;
    }

    // Must exist before the first widget, and being declared ahead of the pointers below it is
    // also destroyed after them.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kProgramName.data(), kProgramName.size()));

    // Declared outside the try block so that the objects live on while the event loop runs and the
    // catch block can still ask the session for its language. Destruction runs in reverse order:
    // the commands go before the engine they refer to, and the engine before the windows and the
    // session. The callbacks below capture these pointers by reference, so each sees whatever the
    // pointer holds when it is called.
    std::unique_ptr<Session> session;
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<Browser> browser;  // the user's web browser, as the browser setting names it
    std::unique_ptr<MainWindowWiring> mainWindow;
    std::unique_ptr<FileManagementCommands> fileManagement;
    std::unique_ptr<HelpCommands> help;      // connected once the program folder is known
    std::unique_ptr<DownloadEngine> engine;  // after the windows and the session it works with
    std::unique_ptr<ReportCommands> reportCommands;
    std::unique_ptr<PermanentLinksCommands> permanentLinks;  // works with the engine's scheduler
    std::unique_ptr<OnlineMessageCommands> onlineMessage;    // works with the engine's loader
    try {
        session = std::make_unique<Session>(std::move(line));
        windows = std::make_unique<ProgramWindows>(*session);
        BrowserContext browsing{session->program, windows->Dialog(), session->language,
                                [&](const std::string& why) {
                                    // The engine is built later, by parts.buildEngine; a reason
                                    // reported before that is dropped here.
                                    if (engine) engine->DiagnosticLog().errormessage(why);
                                }};
        // mainWindow is still null at this point, because its constructor needs the browser.
        // Looking it up only at the call resolves the circle, provided nobody calls this before
        // mainWindow is set.
        browsing.showBrowserSetting = [&] { mainWindow->ShowBrowserSetting(); };
        browser = std::make_unique<Browser>(std::move(browsing));
        mainWindow = std::make_unique<MainWindowWiring>(*session, *windows, *browser);
        mainWindow->SetOpenPage([&](const std::string& address) { browser->BrowserOpenHTML(address); });
        fileManagement = std::make_unique<FileManagementCommands>(*session, *windows, *browser);
        StartupParts parts;
        ConnectSetupParts(parts, *session, windows->Dialog());
        // The order inside matters: the engine comes first, since the commands after it take a
        // reference to it or to its scheduler.
        parts.buildEngine = [&] {
            EngineSurroundings surroundings{mainWindow->View(), *mainWindow, windows->Dialog(),
                                            windows->FrameWindow(), windows->LoginWindow()};
            surroundings.showDirectory = [&](const std::string& dir) {
                mainWindow->Folders().ShowSavedIn(dir);
            };
            surroundings.startOnlineCheck = [&] {
                // Created only after the engine, so a check requested while the engine is being
                // constructed does nothing.
                if (onlineMessage) onlineMessage->Start();
            };
            surroundings.loadWindow = &windows->LoadProgressWindow();
            engine = std::make_unique<DownloadEngine>(*session, std::move(surroundings));
            mainWindow->Attach(*engine);
            onlineMessage = std::make_unique<OnlineMessageCommands>(*session, *windows, *browser, *engine);
            onlineMessage->Connect();
            reportCommands = std::make_unique<ReportCommands>(*session, *windows, *browser, *engine);
            reportCommands->Connect();
            help = std::make_unique<HelpCommands>(*session, *windows, *browser);
            help->Connect();
            ConnectSkinInstallation(*session, *windows, *browser, *engine);
            mainWindow->SetShowReport([&] { reportCommands->Run(false, true); });
            permanentLinks =
                std::make_unique<PermanentLinksCommands>(*session, *windows, engine->Scheduling(), *browser);
            permanentLinks->clearAutoclose = [&] { mainWindow->ClearAutoclose(); };
            windows->Main().SetCommandHandler("showpermanentlinks1",
                                              [&] { permanentLinks->showpermanentlinks1Click(); });
            windows->Main().SetCommandHandler("processpermanenttodolist1",
                                              [&] { permanentLinks->processpermanenttodolist1Click(); });
        };
        // This callback and the title, list and report ones below use the engine or permanentLinks
        // without a null check, so buildEngine has to run before them.
        parts.processPermanentLinks = [&] { permanentLinks->processpermanenttodolist1Click(); };
        parts.desktopBrowser = DefaultWebBrowser;
        parts.updatetitle = [&] { engine->Scheduling().updatetitle(); };
        parts.loadlist = [&] { engine->Scheduling().loadlist(); };
        parts.generateReports = [&] {
            // The context is made anew for each call; its first callback lets Qt handle pending
            // events, its second sends reasons to the engine's log.
            const ReportContext reports = ReportContextFor(
                *session, windows->Dialog(), [] { QCoreApplication::processEvents(); },
                [&](const std::string& reason) { engine->DiagnosticLog().errormessage(reason); });
            return WriteSessionReports(*session, reports);
        };
        parts.showInBrowser = [&](const std::string& file) {
            BrowserReportOpener opener(*browser);
            showreport(file, HeldReportKeys(), session->config, opener);
        };
        // The language switch of the configuration window has updated the session and the windows by now.
        QObject::connect(&windows->Configuration(), &TForm1::languageChosen, &windows->Configuration(), [&] {
            // Connected before the sequence runs, so the language can change while there is no
            // engine yet.
            if (engine) engine->SettingsChanged();
        });
        if (StartupSequence(*session, *windows, windows->Dialog(), parts).Run() == StartupOutcome::Ended)
            return 0;
    } catch (const std::exception& error) {
        std::cerr << "Tramel: start-up failed: " << error.what() << std::endl;
        // The session is null when its own constructor threw; 'e' then stands in for the language.
        const char lang = session ? session->language : 'e';
        Tform2 dialog;
        dialog.MessageDialog(StartFailedMessage(error.what(), lang), MsgKind::Error, lang, mbOK);
        return 1;
    }
    // Outside the try block: an exception raised while the loop runs does not reach the handler
    // above.
    return QApplication::exec();
}
