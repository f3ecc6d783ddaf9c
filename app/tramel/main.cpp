// The Tramel program: creates the windows, runs the start-up and then the event loop.
#include <QApplication>
#include <exception>
#include <iostream>
#include <memory>

#include "engine/RunEndActions.h"
#include "engine/Scheduler.h"
#include "engine/SchedulerView.h"
#include "engine/windows/PasswordForm.h"
#include "pages/windows/FrameForm.h"
#include "startup/CommandLine.h"
#include "startup/DownloadEngine.h"
#include "startup/HeadlessImport.h"
#include "startup/Session.h"
#include "startup/StartupSequence.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/Texts.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/MessageDialog.h"

namespace {

// "/import": no window system is needed, so the run works from cron and over ssh.
int RunWithoutWindows(int argc, char** argv, tramel::CommandLine line) {
    using namespace tramel;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromUtf8(kProgramName.data(), kProgramName.size()));
    try {
        Session session(std::move(line));
        return RunHeadlessImport(session, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "Tramel: start-up failed: " << error.what() << std::endl;
        return kCannotStart;
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tramel;
    // Answered before any window system is needed, so that scripts can ask on a machine without one.
    CommandLine line = ParseCommandLine({argv + std::min(argc, 1), argv + argc});
    if (line.help) {
        std::cout << UsageText();
        return 0;
    }
    if (!line.usageError.empty()) {
        std::cerr << "Tramel: " << line.usageError << "\n\n" << UsageText();
        return kCannotStart;
    }
    if (line.Headless()) return RunWithoutWindows(argc, argv, std::move(line));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kProgramName.data(), kProgramName.size()));

    std::unique_ptr<Session> session;
    std::unique_ptr<ProgramWindows> windows;
    // Until the main window shows the engine's work and acts at the end of a run, both stay quiet.
    SchedulerView engineView;
    RunEndActions runEnd;
    std::unique_ptr<DownloadEngine> engine;  // after the windows and the session it works with
    try {
        session = std::make_unique<Session>(std::move(line));
        windows = std::make_unique<ProgramWindows>(*session);
        StartupParts parts;
        parts.buildEngine = [&] {
            engine = std::make_unique<DownloadEngine>(
                *session, EngineSurroundings{engineView, runEnd, windows->Dialog(), windows->FrameWindow(),
                                             windows->LoginWindow()});
        };
        parts.updatetitle = [&] { engine->Scheduling().updatetitle(); };
        parts.loadlist = [&] { engine->Scheduling().loadlist(); };
        // The language switch of the configuration window has updated the session by now.
        QObject::connect(&windows->Configuration(), &TForm1::languageChosen, &windows->Configuration(), [&] {
            if (engine) engine->SettingsChanged();
        });
        // A new connection limit takes effect at once.
        QObject::connect(&windows->Configuration(), &TForm1::connectionsChanged, &windows->Configuration(),
                         [&] {
                             if (engine) engine->SettingsChanged();
                         });
        if (StartupSequence(*session, *windows, windows->Dialog(), parts).Run() == StartupOutcome::Ended)
            return 0;
    } catch (const std::exception& error) {
        std::cerr << "Tramel: start-up failed: " << error.what() << std::endl;
        const char lang = session ? session->language : 'e';
        Tform2 dialog;
        dialog.MessageDialog(std::string(kStartFailed.In(lang)), MsgKind::Error, lang, mbOK);
        return 1;
    }
    return QApplication::exec();
}
