#pragma once
// The "Save CFG" command: the questions before saving, the choice of the file, and the writing of the
// configuration and the program-wide values.
#include <optional>
#include <string>

#include "config/Configuration.h"
#include "config/PermanentSection.h"
#include "config/ProgramSettings.h"
#include "platform/SettingsStore.h"
#include "ui/Prompter.h"

namespace tramel {

// What the command needs of the windows.
class SaveCfgView {
public:
    virtual ~SaveCfgView() = default;
    // Shows the configuration window on its "save" page with the directory field focused.
    virtual void ShowDirectoryPage() = 0;
    // Shows the configuration window on its "misc." page with the skin list opened at its first entry.
    virtual void ShowSkinList() = 0;
    // The configuration window stops being topmost, so that the file dialog can come over it.
    virtual void LeaveTopmost() = 0;
    // The save dialog, offering `offered`; nothing when cancelled.
    virtual std::optional<std::string> ChooseSaveFile(const std::string& offered) = 0;
    // The main window's position and remembered size go into the record.
    virtual void StorePlacement(TConfiguration& config) = 0;
    // The configuration now has this file's name: captions and titles show it.
    virtual void ConfigurationRenamed(const std::string& fileName) = 0;
};

// The state the command reads and changes.
struct SaveCfgState {
    TConfiguration& config;
    TProgramSettings& program;
    SettingsStore& store;
    const PermanentSection& permanent;
    std::string& configFileName;  // becomes the saved file
    const std::string& programDir;
};

enum class SaveCfgResult { Saved, Stopped, Failed };

SaveCfgResult SaveCfgClick(SaveCfgState state, SaveCfgView& view, Prompter& prompter, char lang);

}  // namespace tramel
