#pragma once
// The work list `liste` (entries waiting for a connection), the deferred list `todolist`, and the counters
// and flags the title line shows. The counters move only with the operations that move entries, so
// that the title never drifts from what the lists hold. Entries are held parsed: the children of a page
// share its link table instead of carrying it as text.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/ImportCopies.h"
#include "engine/LinkEntry.h"

namespace tramel {

// Where work joining a run comes from, for the two sources that can hand in the same work at one start:
// the permanent links of an interrupted run wait in todo.lst while the permanent links are queued again.
enum class WorkSource { TodoFile, PermanentLinks };

class WorkLists {
public:
    std::deque<TLinkEntry> liste;     // the scheduler always takes the first entry
    std::deque<TLinkEntry> todolist;  // deferred to a later run
    bool hold = false;                // no new transfer starts; returning entries are appended to liste
    bool todoPending = false;         // todo.lst exists and was not loaded
    // todo.lst was loaded into this run and stays on disk until closing writes it anew with what is
    // left, so that a crash before loses nothing.
    bool todoLoaded = false;
    std::string todoDir;  // the download directory of the start: this run's todo.lst is there
    ImportCopies copies;  // the first copy of each address queued in each import of this run
    // Told of each entry completed with its file in place, for a record of the run that outlives a kill.
    std::function<void(const TLinkEntry&)> finished;

    // Entries of this run: waiting, running or finished.
    int WorkCount() const { return workCount_; }
    // Entries deferred: todolist plus the lines of an unloaded todo.lst.
    int TodoCount() const { return todoCount_; }
    // Entries completed in this run.
    int FinishedCount() const { return finishedCount_; }

    // A new entry joins the run, at the end of `liste` or first.
    void Queue(TLinkEntry entry, bool first = false);
    // A new entry is deferred, at the end of `todolist` or first.
    void Defer(TLinkEntry entry, bool first = false);
    // A deferred entry joins the run at the end of `liste`; its file counts as the first copy of its
    // address in its import, so that a new import of the same pages leads there instead of fetching again.
    void Resume(TLinkEntry entry);
    // An entry of the run goes to the end of `todolist`.
    void DeferFromRun(TLinkEntry entry);
    // An entry of the run is completed.
    void Finish();
    // `entry` of the run is completed and its file is in place.
    void Finish(const TLinkEntry& entry);
    // An entry of the run leaves it unfinished (nothing can be done for it).
    void Drop();
    // An entry done the moment it is made (a placeholder page) joins the run.
    void AddFinished();
    // The `lines` of an unloaded todo.lst count as deferred.
    void CountTodoFile(int lines);
    // A counted line of todo.lst was refused: it is no longer deferred.
    void ForgetDeferred();
    // Notes that `entry` joins the run from `source`. False when the same work (its address without the
    // login, its target) joined from the other source before: queued twice it would be fetched twice,
    // the second time into a numbered copy.
    bool JoinsOnce(const TLinkEntry& entry, WorkSource source);

private:
    std::unordered_map<std::string, WorkSource> joined_;
    int workCount_ = 0;
    int todoCount_ = 0;
    int finishedCount_ = 0;
};

// Plain list edits that leave the counters alone: for an entry already counted, such as a transfer
// put back into `liste`.
void listeadd(WorkLists& lists, TLinkEntry entry);
// Inserts at `index` (0 puts the entry first; an index past the end appends).
void listeinsert(WorkLists& lists, std::size_t index, TLinkEntry entry);
void todolistadd(WorkLists& lists, TLinkEntry entry);
void todolistinsert(WorkLists& lists, std::size_t index, TLinkEntry entry);

// Removes the first entry of `liste` (which must not be empty) and returns it when its address names
// something fetchable; an entry without a known scheme is dropped from the run, and nothing is returned.
std::optional<TLinkEntry> TakeEntry(WorkLists& lists);

// Moves every entry of `todolist` to the end of `liste` and lifts the hold; returns the number moved.
int MoveTodolistToListe(WorkLists& lists);
// The answer "&save" to closing with waiting entries: every entry of `liste` goes to `todolist`, and the
// hold flag is set.
void DeferWaitingEntries(WorkLists& lists);

}  // namespace tramel
