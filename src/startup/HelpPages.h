#pragma once
// The help pages: one HTML page per language in the program folder, with an anchor "context-N" for each
// help context the windows ask for.
#include <functional>
#include <string>
#include <string_view>

namespace tramel {

// The address of the help page of `lang` in `programDir` at the anchor of `context`, as
// "file:///.../Tramel.htm#context-20".
std::string HelpPageAddress(const std::string& programDir, char lang, int context);

// The bytes of a shipped help page, by its file name.
using HelpPageSource = std::function<std::string(std::string_view fileName)>;

// Writes the help page of each language into `programDir` when it is not there yet; pages that are
// there are kept. False when one could not be written.
bool EnsureHelpPages(const std::string& programDir, const HelpPageSource& page);

}  // namespace tramel
