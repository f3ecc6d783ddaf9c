#pragma once
// The files that mark an import directory with the address it holds: "Tramel.url", the Internet
// shortcut every import writes (the desktop can open it), and "Tramel.ini", which takes precedence
// where another part of the program left one.
#include <filesystem>
#include <string>

namespace tramel {

inline constexpr const char* kShortcutFileName = "Tramel.url";
inline constexpr const char* kDirInfoFileName = "Tramel.ini";

// Writes "Tramel.url" into `dir` with `url`. Throws std::filesystem::filesystem_error.
void WriteImportShortcut(const std::filesystem::path& dir, const std::string& url);

// The address recorded for the directory `dir`: "url" of section "config" of its "Tramel.ini" when it
// has one, else "url" of section "InternetShortcut" of its "Tramel.url"; empty when neither exists.
std::string RecordedURL(const std::filesystem::path& dir);

// The address in the shortcut file `file` itself: "url" of section "InternetShortcut".
std::string ShortcutURL(const std::filesystem::path& file);

// The address of an old download's marker file the user picked ("Tramel.url" or "Tramel.ini"): "url"
// of section "config", or when that is empty, of section "InternetShortcut".
std::string PickedMarkerURL(const std::filesystem::path& file);

// The address of a desktop entry of type "Link" (the desktop's own shortcut files); empty for any other
// desktop entry.
std::string DesktopLinkURL(const std::filesystem::path& file);

}  // namespace tramel
