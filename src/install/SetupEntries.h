#pragma once
// The texts of the files by which the desktop knows the program: the menu entries, the desktop entry
// of the configuration files' class with its verbs, and the MIME type of those files.
#include <filesystem>
#include <string>

namespace tramel {

std::string MenuEntryText(const std::filesystem::path& program);
std::string UninstallEntryText(const std::filesystem::path& program);
// The help item opens the help page of the language in the browser.
std::string HelpEntryText(const std::filesystem::path& helpPage, char lang);
// Opening a configuration file starts the program with it; the verbs add "/config" and "/report".
std::string FileClassEntryText(const std::filesystem::path& program, char lang);
std::string MimePackageText(char lang);

}  // namespace tramel
