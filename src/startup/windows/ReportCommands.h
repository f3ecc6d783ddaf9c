#pragma once
// The main window's report commands: the pending report lines are written, the report of the new files
// (or of every file) is made, and the report is shown in the browser unless the command only generates.
namespace tramel {

class Browser;
class DownloadEngine;
class ProgramWindows;
struct Session;

class ReportCommands {
public:
    ReportCommands(Session& session, ProgramWindows& windows, Browser& browser, DownloadEngine& engine);

    // Connects "show report", "create all new", their "..only new files"/"..all files" forms, the
    // report system command, "use existing window", the maker's link of the main window and the address
    // a skin's information names.
    void Connect();
    // `all` rebuilds every page after asking; `show` opens "all.htm" once the report was written.
    void Run(bool all, bool show);

private:
    void connectExistingWindow(const char* item);

    Session& s_;
    ProgramWindows& windows_;
    Browser& browser_;
    DownloadEngine& engine_;
};

}  // namespace tramel
