#include "platform/BrowserHostNames.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/BrowserLinkText.h"
#include "platform/FileSys.h"
#include "platform/Shell.h"

namespace tramel {

namespace {

// The browsers' processes and the launchers users set as their browser command.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLaunchers = {{
    {"chrome", "google-chrome"},
    {"chrome", "google-chrome-stable"},
    {"chromium", "chromium-browser"},
    {"firefox-esr", "firefox"},
    {"firefox-bin", "firefox"},
}};

void Add(std::vector<std::string>& names, const std::string& name) {
    if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) return;
    names.push_back(name);
    for (const auto& [process, launcher] : kLaunchers)
        if (name == process) Add(names, std::string(launcher));
}

}  // namespace

std::vector<std::string> BrowserServiceNamesOf(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink(proc + "/exe", error);
    if (!error) Add(names, BrowserServiceName(QuotedCommandArgument(program.string())));
    const std::string arguments = ReadFileUpTo(proc + "/cmdline", 4096).value_or(std::string());
    const std::string first = arguments.substr(0, arguments.find('\0'));
    if (!first.empty()) Add(names, BrowserServiceName(QuotedCommandArgument(first)));
    return names;
}

}  // namespace tramel
