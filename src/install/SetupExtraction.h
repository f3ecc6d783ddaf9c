#pragma once
// Copying the members of the installer's archive into the installation directory: each member is
// copied to its temporary name, expanded from there to its own name (SZDD members are compressed,
// others arrive as they are) and the temporary file deleted. A member that cannot be written is
// offered again until the user gives up.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/InstallerPrompter.h"

namespace tramel {

struct ExtractionRun {
    std::filesystem::path installer;  // the installer's own file, which carries the archive
    std::filesystem::path directory;  // where the members go
    bool existingData = false;        // data of an earlier installation was met: "?" members stay out
    char lang = 'e';
    std::string makerSite;                // named by the damaged-archive message
    std::function<void()> processEvents;  // lets the windows keep up between members; may be unset
};

// Extracts the members of `entries` (a list read by ReadArchiveList) as `run` says; false when the
// installation was stopped (the files extracted so far stay).
bool ExtractAll(const ExtractionRun& run, const std::vector<std::string>& entries,
                InstallerPrompter& prompter);

// The list of the installer's archive; nothing when there is none or it is damaged, which is then
// told to the user.
std::vector<std::string> ReadListOrTell(const ExtractionRun& run, InstallerPrompter& prompter);

}  // namespace tramel
