#pragma once
// The installer's run after the language was chosen: welcome, licence terms, the installation
// directory (an earlier installation's, found through its menu entry, or one the user settles with
// the space and earlier-data checks), the extraction of the archive, and the start of the main
// program's own setup. Every end of the run ends the installer.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "install/SetupPlaces.h"
#include "ui/InstallerPrompter.h"

namespace tramel {

// What the installation needs on the chosen drive (the messages speak of about 1.0 MB).
inline constexpr std::uint64_t kInstallationBytes = 1000000;
inline constexpr std::string_view kProgramFolder = "Tramel";
// The configuration file by which a folder is known to hold an earlier installation's data.
inline constexpr std::string_view kEarlierDataFile = "tramel.cfg";

struct InstallerSurroundings {
    InstallerPrompter& prompter;
    // The folder browser with a title, starting at a folder; empty when cancelled.
    std::function<std::string(const std::string& title, const std::string& start)> chooseFolder;
    // Bytes free on the drive of a folder; none when it cannot be read.
    std::function<std::optional<std::uint64_t>(const std::filesystem::path& folder)> freeSpace;
    // Starts a program from its arguments without waiting; false with the reason when it cannot.
    std::function<bool(const std::vector<std::string>& arguments, std::string& why)> start;
    std::function<void(bool busy)> busyCursor;  // may be unset
    std::function<void()> processEvents;        // may be unset
};

struct InstallerRun {
    std::filesystem::path installer;  // the installer's own file
    SetupPlaces places;
    std::string proposedBase;  // the folder proposed for the program folder
    std::string makerSite;
    char lang = 'e';
};

enum class InstallerEnd { Aborted, Failed, Started };

InstallerEnd RunInstallation(const InstallerRun& run, InstallerSurroundings& with);

}  // namespace tramel
