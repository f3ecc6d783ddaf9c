#pragma once
// What the start-up asks of the windows. The program's windows implement it; tests record the calls.
#include <string>

#include "config/Configuration.h"

namespace tramel {

class StartupView {
public:
    virtual ~StartupView() = default;
    // Moves the configuration window off screen and hides and disables the main window.
    virtual void HideWindows() = 0;
    // Selects the language item of the configuration window; German applies the German texts.
    virtual void SelectLanguage(char lang) = 0;
    // A configuration other than the default: its file name in the main window's caption and name field,
    // the name followed by " - Tramel" as the application title.
    virtual void ShowConfigurationName(const std::string& fileName) = 0;
    // The main window's current top, the default of the saved position.
    virtual int MainWindowTop() const = 0;
    // Skin, stay-on-top and list colour of the configuration.
    virtual void ApplyLook(const TConfiguration& config) = 0;
    // The saved position (clamped to the screen) when the configuration keeps it, else left edge 0.
    virtual void PlaceMainWindow(const TConfiguration& config) = 0;
    // Shows the configuration window docked under the main window.
    virtual void DockConfigurationWindow() = 0;
    // Centres and shows the configuration window on its "save" page with the directory field focused.
    virtual void ShowDirectoryPage() = 0;
    // The folder chooser of the configuration window; the chosen folder with a trailing separator, or
    // empty when the user cancels. It ends the open question when a folder is chosen.
    virtual std::string ChooseDirectory() = 0;
    virtual void SetDirectoryField(const std::string& dir) = 0;
    virtual void SetWindowsEnabled(bool enabled) = 0;
    // Lets the windows repaint while the start-up goes on; `milliseconds` > 0 keeps doing so that long.
    virtual void ProcessEvents(int milliseconds = 0) = 0;
    virtual void ShowMainWindow() = 0;
    // Closes the main window, which ends the program.
    virtual void CloseMainWindow() = 0;
    // Enables the main window and installs the two menu commands and the application hooks.
    virtual void FinishStart() = 0;
};

}  // namespace tramel
