/*
 * Writes an import directory's shortcut and reads addresses back from small INI-style marker
 * files. The readers all go through one size-limited loader and differ in the section they consult
 * and in what they fall back to.
 */
#include "pages/import/ShortcutFiles.h"

#include <optional>

#include "platform/FileSys.h"
#include "platform/IniFile.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShortcutSection = "InternetShortcut";
constexpr const char* kDirInfoSection = "config";
constexpr const char* kUrlKey = "url";
// Marker files hold one address; anything larger is not one of them.
constexpr std::size_t kMaxMarkerBytes = 64 * 1024;

// A file that yields no text becomes an empty IniFile, so the callers look up their keys without a
// failure path of their own.
IniFile LoadMarker(const fs::path& file) {
    const std::optional<std::string> text = ReadFileUpTo(file, kMaxMarkerBytes);
    return text ? IniFile::Parse(*text) : IniFile();
}

}  // namespace

void WriteImportShortcut(const fs::path& dir, const std::string& url) {
    IniFile shortcut;
    shortcut.WriteString(kShortcutSection, kUrlKey, url);
    shortcut.Save(dir / kShortcutFileName);
}

std::string RecordedURL(const fs::path& dir) {
    // The mere presence of this file decides: even if it records no address, the shortcut is not
    // consulted, unlike in PickedMarkerURL, which falls back on an empty value.
    if (const std::optional<fs::path> info = FindNoCase(dir, kDirInfoFileName))
        return LoadMarker(*info).ReadString(kDirInfoSection, kUrlKey);
    if (const std::optional<fs::path> shortcut = FindNoCase(dir, kShortcutFileName))
        return ShortcutURL(*shortcut);
    return {};
}

std::string ShortcutURL(const fs::path& file) {
    return LoadMarker(file).ReadString(kShortcutSection, kUrlKey);
}

std::string PickedMarkerURL(const fs::path& file) {
    const IniFile marker = LoadMarker(file);
    const std::string url = marker.ReadString(kDirInfoSection, kUrlKey);
    return url.empty() ? marker.ReadString(kShortcutSection, kUrlKey) : url;
}

std::string DesktopLinkURL(const fs::path& file) {
    const IniFile entry = LoadMarker(file);
    // The comparison is exact, so "link" in lower case is not accepted.
    if (entry.ReadString("Desktop Entry", "Type") != "Link") return {};
    return entry.ReadString("Desktop Entry", "URL");
}

}  // namespace tramel
