#pragma once
// The program's command line: switches compared exactly (case matters) and a configuration path.
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

enum class SetupSwitch { None, Install, InstallGerman, Uninstall };

struct CommandLine {
    SetupSwitch setup = SetupSwitch::None;  // "/install", "/installger", "/uninstall": first parameter only
    std::string configPath;                 // a path containing ".trc" in any case; empty: the default
    bool configMode = false;                // "/config" among the first three parameters
    bool reportMode = false;                // "/report" among the first three parameters
    bool testMode = false;                  // "/testmode" among the first three parameters
    // For scripts: "/import URL" anywhere imports URL without a window; "--help" or "-h" anywhere asks
    // for the usage text.
    std::string importUrl;
    bool help = false;
    // "/permanent" anywhere: the active permanent links are processed without a window.
    bool permanentRun = false;
    // "--install-browser-link" anywhere: the browsers are told where the extension's helper is.
    bool installBrowserLink = false;
    // What makes the line unusable: a switch this program does not know, "/import" without an
    // address, or "/import" together with "/permanent". Empty when the line is fine.
    std::string usageError;
    bool operator==(const CommandLine&) const = default;

    bool Headless() const { return !importUrl.empty() || permanentRun; }
    // "/report" alone: write the reports, show them and quit. With "/import" the import runs first and the
    // reports are written at its end.
    bool ReportOnly() const { return reportMode && !Headless(); }
};

// `args` are the parameters without the program's own path. The configuration path is the first
// parameter, or the second when the first is empty.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text printed for "--help" and for a line that cannot be used.
std::string_view UsageText();

}  // namespace tramel
