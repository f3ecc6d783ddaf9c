#pragma once
// The program-wide settings of the current user, shared by every configuration: browser, language,
// the fallback proxies and the user's own file-type rows. Read at start-up, written on every save.
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace tramel {

struct TProgramSettings {
    std::string Browser;
    std::string Language = "e";
    bool Proxies = false;
    std::string HTTPProxy, HTTPProxyPort, FTPProxy, FTPProxyPort;
    // The user's file-type rows (rows 3 onwards of the table), "name|masks".
    std::vector<std::string> FileTypes;
    // The online message: the version of the last message received and the short date it came on.
    std::string InfoVersion = "none";
    std::string InfoShown;
    // Where the online message is asked for (an http or https address); empty: it is never asked.
    std::string InfoService;
    // Whether the main window shows the run strip under its controls.
    bool ShowRunStrip = true;

    // The language character: the first character of Language, lower-cased ('g' German).
    char LanguageChar() const;

    static TProgramSettings Load(const SettingsStore& store);
    // Browser, Language, ShowRunStrip and the file-type rows (the old rows are removed first).
    void Save(SettingsStore& store) const;
    // One value on its own, as it changes while the program runs.
    void SaveBrowser(SettingsStore& store) const;
    void SaveLanguage(SettingsStore& store) const;
    void SaveRunStrip(SettingsStore& store) const;
    // Whether `store` holds a browser value at all (an empty one included): false before the first start.
    static bool HasBrowser(const SettingsStore& store);
    // The five proxy values.
    void SaveProxies(SettingsStore& store) const;
    // InfoVersion and InfoShown.
    void SaveInfo(SettingsStore& store) const;
};

inline constexpr const char* kSettingsConfigSection = "config";
inline constexpr const char* kSettingsFileTypesSection = "filetypes";

}  // namespace tramel
