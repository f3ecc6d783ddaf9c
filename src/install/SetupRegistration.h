#pragma once
// The main program's own setup after the installer copied it ("/install", "/installger") and its
// removal ("/uninstall"): what the program registers on the desktop, the default configurations, the
// program-wide values, and at removal all of that undone, the program's files deleted and the
// deletion of the program itself handed to the helper unTR, which waits until the program has ended.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "install/SetupPlaces.h"
#include "platform/SettingsStore.h"
#include "ui/Prompter.h"

namespace tramel {

struct RegistrationRun {
    std::filesystem::path program;  // the main program as the desktop starts it
    std::string programDir;         // the program's data directory, with its separator
    SetupPlaces places;
    char lang = 'e';
    // The desktop's web browser; empty when it has none.
    std::function<std::string()> desktopBrowser;
    // Opens a folder in the desktop's file manager, without waiting.
    std::function<void(const std::string& dir)> showDir;
    // Lets the desktop read the new entries and MIME types again.
    std::function<void()> refreshDesktop;
    // Starts a program from its arguments without waiting; false when it could not be started.
    std::function<bool(const std::vector<std::string>& arguments)> start;
};

void RunProgramSetup(const RegistrationRun& run, SettingsStore& settings, Prompter& prompter);
void RunProgramRemoval(const RegistrationRun& run, Prompter& prompter);

// The default configurations of the setup's language: file name and its "config" values.
struct DefaultConfiguration {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
};
std::vector<DefaultConfiguration> DefaultConfigurations(char lang);

}  // namespace tramel
