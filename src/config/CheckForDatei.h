#pragma once
// Makes sure the directory of a configuration file exists, creating it when the user agrees.
#include <string>

#include "ui/Prompter.h"

namespace tramel {

// True when `path` exists or its directory does; otherwise the user is asked whether to create the
// directory tree, and the result tells whether it exists afterwards.
bool checkForDatei(const std::string& path, Prompter& prompter, char lang);

}  // namespace tramel
