#pragma once
// Where the program keeps its files on this desktop. Directories returned as text end with kPathSep,
// the form in which the program joins names to them.
#include <filesystem>
#include <string>

namespace tramel {

// The local path separator; the only place a build for another system has to change.
inline constexpr char kPathSep = '/';

// `dir` ending with kPathSep (an empty text stays empty): the form names are joined to.
inline std::string WithSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != kPathSep) dir += kPathSep;
    return dir;
}

// $XDG_CONFIG_HOME, default ~/.config.
std::filesystem::path ConfigHome();
// $XDG_DATA_HOME, default ~/.local/share.
std::filesystem::path DataHome();
// The maker's folder of program-wide settings: ConfigHome()/Marquil.
std::filesystem::path SettingsDir();
// The program's data directory DataHome()/Tramel/, with a trailing separator.
std::string ProgramDir();
// The user's folders: `xdg-user-dir TEMPLATES` / `DESKTOP`, falling back to ~/Templates and ~/Desktop.
std::filesystem::path TemplatesDir();
std::filesystem::path DesktopDir();
// The folder of the user's application menu entries: DataHome()/applications.
std::filesystem::path ProgramsMenuDir();

}  // namespace tramel
