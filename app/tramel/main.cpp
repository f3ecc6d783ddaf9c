// The Tramel program: creates the windows, runs the start-up and then the event loop.
#include <QApplication>
#include <exception>
#include <iostream>
#include <memory>

#include "startup/CommandLine.h"
#include "startup/Session.h"
#include "startup/StartupSequence.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/Texts.h"
#include "ui/windows/MessageDialog.h"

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
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kProgramName.data(), kProgramName.size()));

    std::unique_ptr<Session> session;
    std::unique_ptr<ProgramWindows> windows;
    try {
        session = std::make_unique<Session>(std::move(line));
        windows = std::make_unique<ProgramWindows>(*session);
        // The parts of the program built later plug their work in here.
        StartupParts parts;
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
