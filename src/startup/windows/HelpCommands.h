#pragma once
// The help in the window program: the help pages are written into the program folder when missing, and
// the help menu's "Help" opens the page of the current language at the help context the menu was
// opened for: the configuration page's that was right-clicked, else the main window's.
namespace tramel {

class Browser;
class ProgramWindows;
struct Session;

class HelpCommands {
public:
    HelpCommands(Session& session, ProgramWindows& windows, Browser& browser);

    // Writes the missing pages and connects "Help" and the configuration window's right click.
    void Connect();

private:
    Session& s_;
    ProgramWindows& windows_;
    Browser& browser_;
    int context_ = kMainWindowContext;
    bool chosen_ = false;  // a window chose the context for the menu about to open

    static constexpr int kMainWindowContext = 3;
};

}  // namespace tramel
