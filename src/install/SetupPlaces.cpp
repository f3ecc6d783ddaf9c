/*
 * Works out the desktop locations that setup uses and finds installed programs.
 * EarlierInstallation follows the menu entry below menuGroup back to a program file, while
 * RunningProgram starts from the process's own link; both return an empty path when the search
 * fails.
 */
#include "install/SetupPlaces.h"

#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "ui/Texts.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLargestEntry = 64 * 1024;

}  // namespace

SetupPlaces SetupPlaces::ForUser() {
    SetupPlaces places;
    places.applications = ProgramsMenuDir();
    places.menuGroup = places.applications / kMenuGroup;
    places.mimeDatabase = DataHome() / "mime";
    places.configurations = DataHome() / "Tramel Configurations";
    places.desktop = DesktopDir();
    places.templates = TemplatesDir();
    places.settingsFile = SettingsStore::DefaultFile();
    places.keyFile = SecretStore::DefaultKeyFile();
    return places;
}

fs::path EarlierInstallation(const SetupPlaces& places) {
    const std::optional<std::string> entry = ReadFileUpTo(places.menuGroup / kMenuEntry, kLargestEntry);
    if (!entry) return {};
    const std::vector<std::string> command =
        SplitDesktopCommand(WithoutFieldCodes(IniFile::Parse(*entry).ReadString("Desktop Entry", "Exec")));
    // Only an absolute path is accepted, as a bare command name would not tell the folder. The
    // empty test must precede the look at the first character.
    if (command.empty() || command.front().empty() || command.front().front() != kPathSep) return {};
    std::error_code error;
    return fs::is_regular_file(command.front(), error) ? fs::path(command.front()) : fs::path();
}

fs::path RunningProgram() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path beside = self.parent_path() / kProgramName;
    // Without the main program beside it, the running file itself is the answer.
    return fs::exists(beside, error) ? beside : self;
}

}  // namespace tramel
