#include "install/SetupEntries.h"

#include "engine/UrlNames.h"
#include "install/RegistrationTexts.h"
#include "install/SetupPlaces.h"
#include "platform/Shell.h"

namespace tramel {

namespace {

constexpr std::string_view kHead = "[Desktop Entry]\nVersion=1.0\n";

std::string Line(std::string_view key, std::string_view value) {
    return std::string(key) + "=" + std::string(value) + "\n";
}

// The program and a configuration file as the desktop hands it over, then `switchText` when given.
std::string OpenCommand(const std::filesystem::path& program, std::string_view switchText) {
    std::string command = QuotedCommandArgument(program.string()) + " %f";
    if (!switchText.empty()) command += " " + std::string(switchText);
    return command;
}

std::string Action(std::string_view id, std::string_view name, const std::string& exec) {
    return "\n[Desktop Action " + std::string(id) + "]\n" + Line("Name", name) + Line("Exec", exec);
}

}  // namespace

std::string MenuEntryText(const std::filesystem::path& program) {
    return std::string(kHead) + Line("Type", "Application") + Line("Name", kProgramName) +
           Line("Comment", kUninstallDisplayName) + Line("Exec", QuotedCommandArgument(program.string())) +
           Line("Categories", "Network;FileTransfer;");
}

std::string UninstallEntryText(const std::filesystem::path& program) {
    return std::string(kHead) + Line("Type", "Application") + Line("Name", kUninstallItem) +
           Line("Comment", kUninstallDisplayName) +
           Line("Exec", QuotedCommandArgument(program.string()) + " /uninstall") +
           Line("Categories", "Settings;");
}

std::string HelpEntryText(const std::filesystem::path& helpPage, char lang) {
    return std::string(kHead) + Line("Type", "Link") + Line("Name", kHelpItem.In(lang)) +
           Line("URL", FileUrlOfPath(helpPage.string()));
}

std::string FileClassEntryText(const std::filesystem::path& program, char lang) {
    return std::string(kHead) + Line("Type", "Application") + Line("Name", kProgramName) +
           Line("Comment", kFileClassDescription.In(lang)) + Line("Exec", OpenCommand(program, {})) +
           Line("MimeType", std::string(kConfigMimeType) + ";") + Line("NoDisplay", "true") +
           Line("Actions", "configure;show-report;") +
           Action("configure", kConfigureVerb.In(lang), OpenCommand(program, "/config")) +
           Action("show-report", kShowReportVerb.In(lang), OpenCommand(program, "/report"));
}

std::string MimePackageText(char lang) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(kConfigMimeType) + "\">\n    <comment>" + std::string(kFileClassDescription.In(lang)) +
           "</comment>\n    <glob pattern=\"*." + std::string(kConfigExtension) +
           "\"/>\n  </mime-type>\n</mime-info>\n";
}

}  // namespace tramel
