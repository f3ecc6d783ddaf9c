#include "startup/CommandLine.h"

#include <string_view>

#include "platform/NoCase.h"

namespace tramel {

namespace {

constexpr size_t kSwitchPositions = 3;

std::string_view Param(const std::vector<std::string>& args, size_t index) {
    return index < args.size() ? std::string_view(args[index]) : std::string_view();
}

bool NamesConfiguration(std::string_view param) {
    return LowerCaseAscii(param).find(".trc") != std::string::npos;
}

bool HasSwitch(const std::vector<std::string>& args, std::string_view name) {
    for (size_t i = 0; i < kSwitchPositions; ++i)
        if (Param(args, i) == name) return true;
    return false;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    const std::string_view first = Param(args, 0);
    if (first == "/install") line.setup = SetupSwitch::Install;
    if (first == "/installger") line.setup = SetupSwitch::InstallGerman;
    if (first == "/uninstall") line.setup = SetupSwitch::Uninstall;

    if (NamesConfiguration(first))
        line.configPath = first;
    else if (first.empty() && NamesConfiguration(Param(args, 1)))
        line.configPath = Param(args, 1);

    line.configMode = HasSwitch(args, "/config");
    line.reportMode = HasSwitch(args, "/report");
    line.testMode = HasSwitch(args, "/testmode");
    return line;
}

}  // namespace tramel
