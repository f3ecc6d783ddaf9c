#pragma once
// The work list `liste` (entries waiting for a connection), the deferred list `todolist`, and the counters
// and flags the title line shows. The counters are kept by the callers of the list operations.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace tramel {

struct WorkLists {
    std::deque<std::string> liste;     // the scheduler always takes the first line
    std::deque<std::string> todolist;  // deferred to a later run
    int workCount = 0;                 // entries of this run: waiting, running or finished
    int todoCount = 0;                 // entries deferred: todolist plus the lines of an unloaded todo.lst
    int finishedCount = 0;             // entries completed in this run
    bool hold = false;                 // no new transfer starts; returning entries are appended to liste
    bool todoPending = false;          // todo.lst exists and was not loaded
};

void listeadd(WorkLists& lists, std::string entry);
// Inserts at `index` (0 puts the entry first; an index past the end appends).
void listeinsert(WorkLists& lists, std::size_t index, std::string entry);
void todolistadd(WorkLists& lists, std::string entry);
void todolistinsert(WorkLists& lists, std::size_t index, std::string entry);

// Removes the first line of `liste` (which must not be empty) and returns it when it names something
// fetchable; a line without a known scheme is dropped with the work-list counter lowered, and nothing
// is returned.
std::optional<std::string> TakeEntry(WorkLists& lists);

// Moves every line of `todolist` to the end of `liste` and lifts the hold; returns the number moved.
int MoveTodolistToListe(WorkLists& lists);
// The answer "&save" to closing with waiting entries: every line of `liste` goes to `todolist`, and the
// hold flag is set.
void DeferWaitingEntries(WorkLists& lists);

}  // namespace tramel
