#pragma once
// Advice on a newly chosen download directory: one used by another configuration, or one not empty.
// The advice never stops the choice.
#include <string>

#include "ui/Prompter.h"

namespace tramel {

// Warns when `dir` holds another configuration's data ("import.log" or "all.htm"), or else when it
// holds any file or folder.
void AdviseOnDownloadDirectory(const std::string& dir, Prompter& prompter, char lang);

}  // namespace tramel
