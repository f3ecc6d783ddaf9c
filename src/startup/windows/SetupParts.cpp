#include "startup/windows/SetupParts.h"

#include <QProcess>

#include "install/SetupRegistration.h"
#include "pages/windows/DesktopFolderOpener.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

namespace tramel {

namespace {

constexpr int kRefreshWaitMs = 20000;

// The desktop's caches of menu entries and MIME types, refreshed when the tools are there. Each is
// waited for, so that the program does not end (at removal: nor its files go) while it reads them.
void RefreshDesktopDatabases(const SetupPlaces& places) {
    const std::pair<const char*, std::filesystem::path> tools[] = {
        {"update-mime-database", places.mimeDatabase}, {"update-desktop-database", places.applications}};
    for (const auto& [tool, folder] : tools) {
        QProcess process;
        process.start(QString::fromLatin1(tool), {QString::fromStdString(folder.string())});
        process.waitForFinished(kRefreshWaitMs);
    }
}

RegistrationRun DesktopRun(char lang) {
    RegistrationRun run;
    run.program = RunningProgram();
    run.programDir = ProgramDir();
    run.places = SetupPlaces::ForUser();
    run.lang = lang;
    run.desktopBrowser = DefaultWebBrowser;
    run.showDir = [](const std::string& dir) { DesktopFolderOpener().OpenFolder(dir); };
    run.refreshDesktop = [places = run.places] { RefreshDesktopDatabases(places); };
    run.start = [](const std::vector<std::string>& arguments) {
        std::string why;
        return StartDetached(arguments, why);
    };
    return run;
}

}  // namespace

void ConnectSetupParts(StartupParts& parts, Session& session, Prompter& prompter) {
    parts.runSetup = [&session, &prompter](bool german) {
        RunProgramSetup(DesktopRun(german ? 'g' : 'e'), session.settings, prompter);
    };
    parts.runRemoval = [&session, &prompter] { RunProgramRemoval(DesktopRun(session.language), prompter); };
}

}  // namespace tramel
