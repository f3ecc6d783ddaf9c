/*
 * Saves a configuration in two places: the .trc file first, then the program-wide settings store.
 * The existing file is loaded, overlaid with the record and the permanent links, and saved again.
 * Failures of either store arrive as exceptions and become a single false.
 */
#include "config/ConfigSave.h"

#include <algorithm>
#include <system_error>

#include "config/FileTypes.h"
#include "ui/Texts.h"

namespace tramel {

namespace {

constexpr Bilingual kSaveFailed = {
    "An error occured while saving the Configuration.\r\nPlease select a valid directory with enough of\r\n"
    "free diskspace!",
    "Beim Speichern der Konfiguration ist ein Fehler aufgetreten.\r\nBitte wählen Sie ein gültiges "
    "Verzeichnis mit genügend\r\nfreiem Speicherplatz!"};

void WriteProgramSettings(const TConfiguration& config, TProgramSettings& program, SettingsStore& store) {
    // The built-in rows come first and are not stored. With three of them and a table of five,
    // rows 3 and 4 are kept; the minimum keeps the range valid for a shorter table.
    size_t firstUserRow = std::min(config.FileTypes.size(), kBuiltInFileTypes);
    program.FileTypes.assign(config.FileTypes.begin() + static_cast<std::ptrdiff_t>(firstUserRow),
                             config.FileTypes.end());
    program.Save(store);
    // Proxies owned by the configuration must not overwrite the program-wide ones.
    if (config.SaveSpecialProxy) return;
    program.Proxies = config.Proxies;
    program.HTTPProxy = config.HTTPProxy;
    program.HTTPProxyPort = config.HTTPProxyPort;
    program.FTPProxy = config.FTPProxy;
    program.FTPProxyPort = config.FTPProxyPort;
    program.SaveProxies(store);
}

}  // namespace

std::string WithTrcExtension(std::string_view fileName) {
    std::string name(fileName);
    if (name.find(".trc") == std::string::npos) name += ".trc";
    return name;
}

bool SaveConfigurationFile(const std::filesystem::path& file, const TConfiguration& config,
                           const PermanentSection& permanent, TProgramSettings& program,
                           SettingsStore& store) {
    try {
        IniFile trc = IniFile::Load(file);
        WriteConfiguration(config, trc);
        WritePermanentSection(trc, permanent);
        trc.Save(file);
        // Runs after the file is saved, so a failure here returns false although the .trc file
        // already holds the new values.
        WriteProgramSettings(config, program, store);
        return true;
    } catch (const std::system_error&) {
        // Reading the old file or writing either store failed (a folder in the way, no space, no right).
        return false;
    }
}

std::string SaveFailureMessage(char lang) {
    return std::string(kSaveFailed.In(lang));
}

}  // namespace tramel
