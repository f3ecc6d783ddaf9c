/*
 * Moves the program-wide settings between a TProgramSettings record and the settings store. Load
 * starts from a record with its initial values and reads each setting by name. The savers write in
 * groups, so one changed value can be stored without the rest. Save reuses the single-value savers
 * but leaves out the proxies and the online-message values, which have savers of their own.
 */
#include "config/ProgramSettings.h"

#include "config/FileTypes.h"
#include "platform/Ascii.h"

namespace tramel {

namespace {

constexpr const char* kConfig = kSettingsConfigSection;
constexpr const char* kTypes = kSettingsFileTypesSection;
constexpr const char* kBrowserValue = "Browser";
constexpr const char* kRunStripValue = "ShowRunStrip";

}  // namespace

// "German" gives 'g'. An empty Language gives '\0', since front() must not be called on an empty
// string.
char TProgramSettings::LanguageChar() const {
    return Language.empty() ? '\0' : LowerAscii(Language.front());
}

TProgramSettings TProgramSettings::Load(const SettingsStore& store) {
    TProgramSettings s;
    s.Browser = store.ReadString(kConfig, kBrowserValue);
    s.Language = store.ReadString(kConfig, "Language", s.Language);
    s.Proxies = store.ReadBool(kConfig, "Proxies", false);
    s.HTTPProxy = store.ReadString(kConfig, "HTTPProxy");
    s.HTTPProxyPort = store.ReadString(kConfig, "HTTPProxyPort");
    s.FTPProxy = store.ReadString(kConfig, "FTPProxy");
    s.FTPProxyPort = store.ReadString(kConfig, "FTPProxyPort");
    s.InfoVersion = store.ReadString(kConfig, "InfoVersion", s.InfoVersion);
    s.InfoShown = store.ReadString(kConfig, "InfoShown");
    s.InfoService = store.ReadString(kConfig, "InfoService");
    s.ShowRunStrip = store.ReadBool(kConfig, kRunStripValue, s.ShowRunStrip);
    // Rows are stored under "0", "1" and so on, and reading ends at the first missing name, so a
    // gap hides the rows after it. At most 16 - 3 = 13 rows are taken, which leaves room in the
    // table for the built-in ones.
    for (size_t i = 0; s.FileTypes.size() < kMaxFileTypes - kBuiltInFileTypes; ++i) {
        std::string name = std::to_string(i);
        if (!store.HasValue(kTypes, name)) break;
        s.FileTypes.push_back(store.ReadString(kTypes, name));
    }
    return s;
}

void TProgramSettings::Save(SettingsStore& store) const {
    // Without this, going from five rows to three would leave the names "3" and "4" behind, and
    // the next Load would read them as rows again.
    store.DeleteSection(kTypes);
    for (size_t i = 0; i < FileTypes.size(); ++i) store.WriteString(kTypes, std::to_string(i), FileTypes[i]);
    SaveBrowser(store);
    SaveLanguage(store);
    SaveRunStrip(store);
}

void TProgramSettings::SaveBrowser(SettingsStore& store) const {
    store.WriteString(kConfig, kBrowserValue, Browser);
}

void TProgramSettings::SaveLanguage(SettingsStore& store) const {
    store.WriteString(kConfig, "Language", Language);
}

void TProgramSettings::SaveRunStrip(SettingsStore& store) const {
    store.WriteBool(kConfig, kRunStripValue, ShowRunStrip);
}

bool TProgramSettings::HasBrowser(const SettingsStore& store) {
    return store.HasValue(kConfig, kBrowserValue);
}

void TProgramSettings::SaveProxies(SettingsStore& store) const {
    store.WriteBool(kConfig, "Proxies", Proxies);
    store.WriteString(kConfig, "HTTPProxy", HTTPProxy);
    store.WriteString(kConfig, "HTTPProxyPort", HTTPProxyPort);
    store.WriteString(kConfig, "FTPProxy", FTPProxy);
    store.WriteString(kConfig, "FTPProxyPort", FTPProxyPort);
}

void TProgramSettings::SaveInfo(SettingsStore& store) const {
    store.WriteString(kConfig, "InfoVersion", InfoVersion);
    store.WriteString(kConfig, "InfoShown", InfoShown);
}

}  // namespace tramel
