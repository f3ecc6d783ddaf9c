#pragma once
// Choosing where an export goes: the checks a destination directory must pass, and the free space
// shown for it.
#include <functional>
#include <string>

#include "ui/Prompter.h"

namespace tramel {

// Shows the folder dialog; the chosen directory, or empty when cancelled.
using FolderChooser = std::function<std::string()>;

// The accepted destination (with a trailing separator), or empty. A directory must be absolute, on a file
// system that can be reached and has space left; one that is not empty is taken only when the user
// says so. With `askAgain`, "No" lets the user choose another directory with `chooseFolder`.
std::string CheckTargetDir(std::string dir, bool askAgain, Prompter& prompter, char lang,
                           const FolderChooser& chooseFolder);

// The free-space label for `destination`: "1.5MBytes free on /home"; "-" when it cannot be told.
std::string DiskFreeText(const std::string& destination, char lang);

}  // namespace tramel
