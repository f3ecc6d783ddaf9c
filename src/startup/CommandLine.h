#pragma once
// The program's command line: switches compared exactly (case matters) and a configuration path.
#include <string>
#include <vector>

namespace tramel {

enum class SetupSwitch { None, Install, InstallGerman, Uninstall };

struct CommandLine {
    SetupSwitch setup = SetupSwitch::None;  // "/install", "/installger", "/uninstall": first parameter only
    std::string configPath;                 // a path containing ".trc" in any case; empty: the default
    bool configMode = false;                // "/config" among the first three parameters
    bool reportMode = false;                // "/report" among the first three parameters
    bool testMode = false;                  // "/testmode" among the first three parameters
    bool operator==(const CommandLine&) const = default;
};

// `args` are the parameters without the program's own path. The configuration path is the first
// parameter, or the second when the first is empty.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace tramel
