#pragma once
// Settings written the moment they change, outside "Save CFG": the download directory the first start
// settled, and the program-wide values the user changes while the program runs. Each call writes only
// its own value, so nothing else of either file is touched.
#include <filesystem>
#include <functional>
#include <string>

#include "config/Configuration.h"
#include "config/ProgramSettings.h"
#include "platform/SettingsStore.h"
#include "ui/Prompter.h"

namespace tramel {

// The value "Dir" of `config` into the configuration file `trc`, which is created when missing (its
// folder is not). When it cannot be written the user is told; the directory stays in use for this run.
void SaveDownloadDirectory(const std::filesystem::path& trc, const TConfiguration& config, Prompter& prompter,
                           char lang);

enum class ProgramValue { Browser, Language, RunStrip };

// One program-wide value of `program` into `store`. When the settings file cannot be written the user is
// told; the value stays in effect for this run and is written again by "Save CFG".
void SaveProgramValue(const TProgramSettings& program, ProgramValue value, SettingsStore& store,
                      Prompter& prompter, char lang);

// The first start: with no browser value stored yet, the desktop's web browser (when it has one)
// becomes the setting and is stored, so that the configuration window shows it.
void FillBrowserSetting(TProgramSettings& program, SettingsStore& store,
                        const std::function<std::string()>& desktopBrowser, Prompter& prompter, char lang);

}  // namespace tramel
