#pragma once
// "proceed" of the export window: the selection copied or moved into the destination, or deleted, file by
// file with progress and a cancel button, then the emptied places cleared away and the reports rebuilt.
#include <functional>
#include <string>

#include "files/ExportSelection.h"
#include "pages/links/KeepAlive.h"
#include "ui/Prompter.h"

namespace tramel {

struct ExportRun {
    ExportAction action = ExportAction::Copy;
    std::string destination;  // with a trailing separator; empty when none was chosen
    bool internal = false;    // the destination is a first-level directory of the download directory
};

// What the action needs of the windows around it.
struct ExportHooks {
    std::function<void(bool)> setWindowEnabled;
    // Writes the report of `root`; `full` rebuilds every page of an export destination.
    std::function<void(const std::string& root, bool full)> report;
    std::function<void(const std::string& dir)> openDirectory;
    // Runs the folder dialog when no destination is chosen yet.
    std::function<void()> chooseDestination;
    KeepAlive keepAlive;
};

enum class ExportOutcome { Nothing, Stopped, Done };

// Runs `run` on the selection. Done: every file was tried, the selection is empty and `processed`
// counts the files handled successfully. Stopped: cancelled, refused or aborted; the selection stays.
ExportOutcome WeiterButtonClick(ExportSelection& selection, const ExportRun& run, Prompter& prompter,
                                char lang, const ExportHooks& hooks, std::size_t* processed = nullptr);

}  // namespace tramel
