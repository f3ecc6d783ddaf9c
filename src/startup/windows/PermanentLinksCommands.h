#pragma once
// The program's permanent-link commands: the main window's "permanent links" and "process permanent
// todo-list", the list window's "load", and the daily run at start. They join the two windows, the
// session's list and the engine's scheduler.
#include <functional>

#include "pages/permanent/PermanentLinks.h"
#include "startup/Session.h"

namespace tramel {

class Browser;
class ProgramWindows;
class Scheduler;

class PermanentLinksCommands {
public:
    // Sets the list window up; `scheduler` starts the queued entries, `browser` shows the editor's
    // addresses. All four outlive this object.
    PermanentLinksCommands(Session& session, ProgramWindows& windows, Scheduler& scheduler, Browser& browser);

    // The main window's "permanent links": the list read again and shown.
    void showpermanentlinks1Click();
    // The main window's "process permanent todo-list" and the daily run at start: the active lines,
    // after the question.
    void processpermanenttodolist1Click();

    // The main window's "autoclose" box is cleared when permanent links are processed. Unset: no box.
    std::function<void()> clearAutoclose;

private:
    void Process(PermanentSender sender, const std::vector<size_t>& rows);

    Session& s_;
    ProgramWindows& windows_;
    Scheduler& scheduler_;
};

}  // namespace tramel
