#include "engine/WorkLists.h"

#include <algorithm>

#include "engine/LinkEntry.h"

namespace tramel {
namespace {

void InsertAt(std::deque<std::string>& list, std::size_t index, std::string entry) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(entry));
}

void AddTo(std::deque<std::string>& list, std::string entry, bool first) {
    first ? list.push_front(std::move(entry)) : list.push_back(std::move(entry));
}

}  // namespace

void WorkLists::Queue(std::string entry, bool first) {
    AddTo(liste, std::move(entry), first);
    ++workCount_;
}

void WorkLists::Defer(std::string entry, bool first) {
    AddTo(todolist, std::move(entry), first);
    ++todoCount_;
}

void WorkLists::Resume(std::string entry) {
    Queue(std::move(entry));
    --todoCount_;
}

void WorkLists::DeferFromRun(std::string entry) {
    Defer(std::move(entry));
    --workCount_;
}

void WorkLists::Finish() {
    ++finishedCount_;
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

void listeadd(WorkLists& lists, std::string entry) {
    lists.liste.push_back(std::move(entry));
}

void listeinsert(WorkLists& lists, std::size_t index, std::string entry) {
    InsertAt(lists.liste, index, std::move(entry));
}

void todolistadd(WorkLists& lists, std::string entry) {
    lists.todolist.push_back(std::move(entry));
}

void todolistinsert(WorkLists& lists, std::size_t index, std::string entry) {
    InsertAt(lists.todolist, index, std::move(entry));
}

std::optional<std::string> TakeEntry(WorkLists& lists) {
    std::string line = std::move(lists.liste.front());
    lists.liste.pop_front();
    if (HasEntryScheme(line)) return line;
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
    while (!lists.liste.empty()) {
        lists.DeferFromRun(std::move(lists.liste.front()));
        lists.liste.pop_front();
    }
    lists.hold = true;
}

}  // namespace tramel
