#pragma once
// Writing a configuration: the record and the permanent links into the .trc file, and the program-wide
// values (file types, browser, language, and the proxies unless the configuration owns them).
#include <filesystem>
#include <string>
#include <string_view>

#include "config/Configuration.h"
#include "config/PermanentSection.h"
#include "config/ProgramSettings.h"
#include "platform/SettingsStore.h"

namespace tramel {

// The name a configuration is saved under: ".trc" is appended unless the name contains it anywhere.
std::string WithTrcExtension(std::string_view fileName);

// Writes `config` and `permanent` into `file` (keys of the existing file that the record does not
// know are kept), then the program-wide values into `store`; `program` is updated to what was written.
// The configuration file is replaced whole or not at all. False when anything could not be written;
// the caller then shows SaveFailureMessage.
bool SaveConfigurationFile(const std::filesystem::path& file, const TConfiguration& config,
                           const PermanentSection& permanent, TProgramSettings& program,
                           SettingsStore& store);

std::string SaveFailureMessage(char lang);

}  // namespace tramel
