#include "engine/WorkLists.h"

#include <algorithm>

namespace tramel {
namespace {

void InsertAt(std::deque<TLinkEntry>& list, std::size_t index, TLinkEntry entry) {
    // Index 9 in a list of 3 is capped to 3 and appends, as an iterator past end() would be
    // invalid.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(entry));
}

void AddTo(std::deque<TLinkEntry>& list, TLinkEntry entry, bool first) {
    first ? list.push_front(std::move(entry)) : list.push_back(std::move(entry));
}

}  // namespace

void WorkLists::Queue(TLinkEntry entry, bool first) {
    AddTo(liste, std::move(entry), first);
    ++workCount_;
}

void WorkLists::Defer(TLinkEntry entry, bool first) {
    AddTo(todolist, std::move(entry), first);
    ++todoCount_;
}

void WorkLists::Resume(TLinkEntry entry) {
    copies.Note(eintragsplit(entry), {entry.target, entry.level});
    Queue(std::move(entry));
    --todoCount_;
}

void WorkLists::DeferFromRun(TLinkEntry entry) {
    Defer(std::move(entry));
    --workCount_;
}

void WorkLists::Finish() {
    // The work count stays, because it includes finished entries.
    ++finishedCount_;
}

void WorkLists::Finish(const TLinkEntry& entry) {
    Finish();
    if (finished) finished(entry);
}

void WorkLists::Drop() {
    --workCount_;
}

void WorkLists::AddFinished() {
    ++workCount_;
    ++finishedCount_;
}

void WorkLists::CountTodoFile(int lines) {
    todoCount_ += lines;
}

void WorkLists::ForgetDeferred() {
    --todoCount_;
}

bool WorkLists::JoinsOnce(const TLinkEntry& entry, WorkSource source) {
    auto [noted, added] = joined_.try_emplace(eintragsplit(entry) + '\n' + entry.target, source);
    return added || noted->second == source;
}

void listeadd(WorkLists& lists, TLinkEntry entry) {
    lists.liste.push_back(std::move(entry));
}

void listeinsert(WorkLists& lists, std::size_t index, TLinkEntry entry) {
    InsertAt(lists.liste, index, std::move(entry));
}

void todolistadd(WorkLists& lists, TLinkEntry entry) {
    lists.todolist.push_back(std::move(entry));
}

void todolistinsert(WorkLists& lists, std::size_t index, TLinkEntry entry) {
    InsertAt(lists.todolist, index, std::move(entry));
}

std::optional<TLinkEntry> TakeEntry(WorkLists& lists) {
    TLinkEntry entry = std::move(lists.liste.front());
    // A returned entry stays in the work count, so listeadd can put it back without counting it
    // twice.
    lists.liste.pop_front();
    if (HasEntryScheme(entry.address)) return entry;
    lists.Drop();
    return std::nullopt;
}

int MoveTodolistToListe(WorkLists& lists) {
    int moved = 0;
    for (; !lists.todolist.empty(); ++moved) {
        lists.Resume(std::move(lists.todolist.front()));
        lists.todolist.pop_front();
    }
    lists.hold = false;
    return moved;
}

void DeferWaitingEntries(WorkLists& lists) {
    // Entries keep their order behind those already deferred; ones taken out earlier stay in the
    // work count.
    while (!lists.liste.empty()) {
        lists.DeferFromRun(std::move(lists.liste.front()));
        lists.liste.pop_front();
    }
    lists.hold = true;
}

}  // namespace tramel
