#pragma once
// Where the main program's setup puts what it registers on this desktop: the menu group with its
// three entries (the first is how the installer finds an earlier installation), the file class of
// configuration files as a MIME type with a desktop entry carrying the verbs, the folder of default
// configurations with its link on the desktop, and the template of the file manager's "New" menu.
#include <filesystem>
#include <string_view>

namespace tramel {

inline constexpr std::string_view kMenuGroup = "Tramel";
inline constexpr std::string_view kMenuEntry = "Tramel.desktop";
inline constexpr std::string_view kUninstallEntry = "uninstall Tramel.desktop";
inline constexpr std::string_view kHelpEntry = "Tramel-Help.desktop";
inline constexpr std::string_view kFileClassEntry = "tramel.desktop";
inline constexpr std::string_view kMimePackage = "tramel.xml";
inline constexpr std::string_view kConfigMimeType = "application/x-tramel-config";
inline constexpr std::string_view kConfigExtension = "trc";
inline constexpr std::string_view kTemplateName = "new.trc";
// The other programs the installer puts beside the main program, and the removal helper.
inline constexpr std::string_view kWindowProgramName = "Tramel-windows";
inline constexpr std::string_view kBrowserHostName = "tramel-browser-host";
inline constexpr std::string_view kRemovalHelperMember = "unTR.e_e";
inline constexpr std::string_view kRemovalHelperName = "unTR";

struct SetupPlaces {
    std::filesystem::path applications;    // $XDG_DATA_HOME/applications
    std::filesystem::path menuGroup;       // applications/Tramel
    std::filesystem::path mimeDatabase;    // $XDG_DATA_HOME/mime
    std::filesystem::path configurations;  // $XDG_DATA_HOME/Tramel Configurations
    std::filesystem::path desktop;
    std::filesystem::path templates;
    std::filesystem::path settingsFile;  // the program-wide settings
    std::filesystem::path keyFile;       // the key of the passwords kept in them

    static SetupPlaces ForUser();
    std::filesystem::path MimePackage() const { return mimeDatabase / "packages" / kMimePackage; }
};

// The main program of an earlier installation: the program the menu entry "Tramel" starts, when
// that entry and the program both exist; empty otherwise.
std::filesystem::path EarlierInstallation(const SetupPlaces& places);

// The main program "Tramel" of the running program (the window program runs beside it).
std::filesystem::path RunningProgram();

}  // namespace tramel
