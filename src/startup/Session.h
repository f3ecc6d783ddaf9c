#pragma once
// The program-wide state of one run: the open configuration, the program-wide settings, the engine's
// lists and the paths. Created once and handed by reference to whoever needs a part of it.
#include <memory>
#include <string>

#include "config/Configuration.h"
#include "config/PermanentSection.h"
#include "config/ProgramSettings.h"
#include "engine/Cache.h"
#include "engine/ReportBookkeeping.h"
#include "engine/WorkLists.h"
#include "platform/KeyringStore.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "startup/CommandLine.h"

namespace tramel {

struct Session {
    CommandLine commandLine;
    std::string programDir;      // with a trailing separator
    std::string configFileName;  // the open .trc file
    std::string downloadDir;     // with a trailing separator once set
    char language = 'e';
    bool configMode = false;

    SettingsStore settings;
    SecretStore secrets{SecretStore::DefaultKeyFile(), std::make_unique<KeyringStore>()};
    TProgramSettings program;
    TConfiguration config;
    PermanentSection permanent;
    WorkLists lists;
    ReportBookkeeping reports;
    std::unique_ptr<Cache> cache;  // of the download directory, loaded at start
    int timeZoneBias = 0;

    explicit Session(CommandLine line) : commandLine(std::move(line)), configMode(commandLine.configMode) {}
    // The open configuration's file name without its directory.
    std::string ConfigName() const;
};

}  // namespace tramel
