/*
 * Turns the program's parameters into one CommandLine value, without touching anything outside its
 * arguments. Set-up switches and the configuration path are taken from fixed positions, the mode
 * switches from the leading parameters, and the rest by one pass over the whole line. Problems are
 * not thrown: the first one found is kept as text in usageError, and parsing goes on, so the other
 * fields are still filled in.
 */
#include "startup/CommandLine.h"

#include <algorithm>
#include <array>

#include "platform/Ascii.h"

namespace tramel {

namespace {

constexpr size_t kSwitchPositions = 3;

// Being listed here only keeps a switch from being reported as unknown; its effect comes from the
// comparisons in the parsing functions. A new switch therefore needs both.
constexpr std::array<std::string_view, 11> kKnownSwitches = {"/install",
                                                             "/installger",
                                                             "/uninstall",
                                                             "/config",
                                                             "/report",
                                                             "/testmode",
                                                             "/import",
                                                             "--help",
                                                             "-h",
                                                             "/permanent",
                                                             "--install-browser-link"};

// An index past the end gives an empty view, so callers can look at fixed positions on a short
// line. The view points into `args` and is valid only as long as that vector is unchanged.
std::string_view Param(const std::vector<std::string>& args, size_t index) {
    return index < args.size() ? std::string_view(args[index]) : std::string_view();
}

bool NamesConfiguration(std::string_view param) {
    return LowerAscii(param).find(".trc") != std::string::npos;
}

// A parameter right after "/import" is its address and does not count: {"/import", "/report"}
// leaves report mode off.
bool HasSwitch(const std::vector<std::string>& args, std::string_view name) {
    for (size_t i = 0; i < kSwitchPositions; ++i)
        if (Param(args, i) == name && (i == 0 || Param(args, i - 1) != "/import")) return true;
    return false;
}

// A parameter written like a switch: "-x", "--x", or "/" and letters only ("/home/a.trc" is a path).
bool LooksLikeSwitch(std::string_view param) {
    // A lone "-" or "/" is too short to be a switch.
    if (param.size() < 2) return false;
    if (param.front() == '-') return true;
    // One character that is not a letter makes it a path, but "/tmp" still counts as a switch.
    return param.front() == '/' && std::all_of(param.begin() + 1, param.end(), IsAsciiLetter);
}

bool IsKnownSwitch(std::string_view param) {
    // The comparison is exact: "/Report" is not found here and ends up as an unknown switch.
    return std::find(kKnownSwitches.begin(), kKnownSwitches.end(), param) != kKnownSwitches.end();
}

// "/import" takes the next parameter as its address; the first unknown switch spoils the line.
void ReadScriptSwitches(const std::vector<std::string>& args, CommandLine& line) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view param = args[i];
        if (param == "--help" || param == "-h") line.help = true;
        if (param == "/permanent") line.permanentRun = true;
        if (param == "--install-browser-link") line.installBrowserLink = true;
        if (param == "/import") {
            // An empty address counts as a missing one. The loop then goes on with the next
            // parameter, and an earlier error text is kept.
            if (i + 1 >= args.size() || Param(args, i + 1).empty()) {
                if (line.usageError.empty()) line.usageError = "/import needs an address";
                continue;
            }
            // Stepping `i` past the address keeps it from being read as a switch, even if it
            // starts with "-". With several "/import" switches the last address stays.
            line.importUrl = args[++i];
            continue;
        }
        if (LooksLikeSwitch(param) && !IsKnownSwitch(param) && line.usageError.empty())
            line.usageError = "unknown switch " + std::string(param);
    }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    const std::string_view first = Param(args, 0);
    if (first == "/install") line.setup = SetupSwitch::Install;
    if (first == "/installger") line.setup = SetupSwitch::InstallGerman;
    if (first == "/uninstall") line.setup = SetupSwitch::Uninstall;

    // {"", "a.trc"} gives "a.trc", but {"/report", "a.trc"} leaves the path empty, since a second
    // parameter counts only after an empty first one.
    if (NamesConfiguration(first))
        line.configPath = first;
    else if (first.empty() && NamesConfiguration(Param(args, 1)))
        line.configPath = Param(args, 1);

    line.configMode = HasSwitch(args, "/config");
    line.reportMode = HasSwitch(args, "/report");
    line.testMode = HasSwitch(args, "/testmode");
    // Has to come before the check below, which reads the permanentRun and importUrl set here.
    ReadScriptSwitches(args, line);
    // One run without windows does one job.
    if (line.permanentRun && !line.importUrl.empty() && line.usageError.empty())
        line.usageError = "/import and /permanent cannot be combined";
    return line;
}

// The view refers to a string literal, so it stays valid for the whole run.
std::string_view UsageText() {
    return "Usage: Tramel [CONFIG.trc] [/config] [/report] [/testmode]\n"
           "       Tramel [CONFIG.trc] /import URL\n"
           "       Tramel CONFIG.trc /report /import URL\n"
           "       Tramel [CONFIG.trc] /permanent\n"
           "       Tramel --install-browser-link\n"
           "       Tramel --help\n"
           "\n"
           "  CONFIG.trc   the configuration to open (default: default.trc in the program's data folder)\n"
           "  /config      show the configuration window docked under the main window\n"
           "  /report      write the reports of the configuration, show them and quit\n"
           "  /testmode    write the diagnostic files of the download engine\n"
           "  /import URL  download URL with the configuration's settings, without a window, then quit;\n"
           "               progress goes to standard error; exit status 0 when every file was saved,\n"
           "               1 when some were given up, 2 on a usage or start-up error or an address\n"
           "               that cannot be imported; Ctrl+C keeps the unfinished files in todo.lst for\n"
           "               the next run\n"
           "  /report /import URL   after the import, write the reports (whatever \"show report\" says)\n"
           "               and print the path of the report's start page instead of opening it\n"
           "  /permanent   fetch the configuration's active permanent links without a window, then quit;\n"
           "               progress, exit statuses and Ctrl+C as for /import\n"
           "  --install-browser-link   let Chromium, Google Chrome and Firefox start the helper of the\n"
           "               Tramel extension (browser-extension/), and print where that was written\n"
           "  /install, /installger, /uninstall   set the program up after installation, or remove it\n"
           "  --help, -h   print this text\n";
}

}  // namespace tramel
