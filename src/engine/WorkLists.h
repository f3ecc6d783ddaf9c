#pragma once
// The work list `liste` (entries waiting for a connection), the deferred list `todolist`, and the counters
// and flags the title line shows. The counters are kept by the callers of the list operations. Entries are
// held parsed: the children of a page share its link table instead of carrying it as text.
#include <cstddef>
#include <deque>
#include <optional>

#include "engine/LinkEntry.h"

namespace tramel {

struct WorkLists {
    std::deque<TLinkEntry> liste;     // the scheduler always takes the first entry
    std::deque<TLinkEntry> todolist;  // deferred to a later run
    int workCount = 0;                // entries of this run: waiting, running or finished
    int todoCount = 0;                // entries deferred: todolist plus the lines of an unloaded todo.lst
    int finishedCount = 0;            // entries completed in this run
    bool hold = false;                // no new transfer starts; returning entries are appended to liste
    bool todoPending = false;         // todo.lst exists and was not loaded
};

void listeadd(WorkLists& lists, TLinkEntry entry);
// Inserts at `index` (0 puts the entry first; an index past the end appends).
void listeinsert(WorkLists& lists, std::size_t index, TLinkEntry entry);
void todolistadd(WorkLists& lists, TLinkEntry entry);
void todolistinsert(WorkLists& lists, std::size_t index, TLinkEntry entry);

// Removes the first entry of `liste` (which must not be empty) and returns it when its address names
// something fetchable; an entry without a known scheme is dropped with the work-list counter lowered, and
// nothing is returned.
std::optional<TLinkEntry> TakeEntry(WorkLists& lists);

// Moves every entry of `todolist` to the end of `liste` and lifts the hold; returns the number moved.
int MoveTodolistToListe(WorkLists& lists);
// The answer "&save" to closing with waiting entries: every entry of `liste` goes to `todolist`, and the
// hold flag is set.
void DeferWaitingEntries(WorkLists& lists);

}  // namespace tramel
