#pragma once
// The main window's commands that act on the engine and the lists: the closing questions and what
// closing saves, the todo list, the connection limit, cancel and retry of connections. The window only
// forwards clicks here, so every rule can be checked without a display.
#include <string>
#include <vector>

namespace tramel {

class DownloadEngine;
class Prompter;
struct Session;

class MainCommands {
public:
    MainCommands(Session& session, DownloadEngine& engine, Prompter& prompter)
        : s_(session), engine_(engine), prompter_(prompter) {}

    // Asked before the window closes: waiting entries, then running transfers. True when it may close.
    bool FormCloseQuery();
    // The window closes: the cache, the deferred entries and the report lines are saved.
    void FormClose();

    // "process todo-list": the deferred list, or else todo.lst, joins the run and loading starts.
    void processtodolist1Click();
    // "clear todo-list", after asking.
    void cleartodolist1Click();
    // Whether the todo entries may be processed or cleared: deferred entries or an unloaded todo.lst.
    bool HasTodo() const;

    // "+" and "-": the connection limit, kept within 1..50; returns the new limit.
    int addConnectionClick();
    int removeConnectionClick();
    int Connections() const;

    // "cancel" of the selected rows' chosenSlots, in list order; a slot without a transfer ends the command.
    void ListviewCancelClick(const std::vector<int>& chosenSlots);
    // "retry" of the focused row's slot.
    void ListviewRetryClick(int slot);

private:
    int askToSave(const std::string& question);
    std::string todoDirectory() const;
    void setConnections(int limit);

    Session& s_;
    DownloadEngine& engine_;
    Prompter& prompter_;
};

}  // namespace tramel
