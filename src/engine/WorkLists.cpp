#include "engine/WorkLists.h"

#include <algorithm>

#include "engine/LinkEntry.h"

namespace tramel {
namespace {

void InsertAt(std::deque<std::string>& list, std::size_t index, std::string entry) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(entry));
}

}  // namespace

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
    --lists.workCount;
    return std::nullopt;
}

int MoveTodolistToListe(WorkLists& lists) {
    int moved = 0;
    for (; !lists.todolist.empty(); ++moved) {
        listeadd(lists, std::move(lists.todolist.front()));
        lists.todolist.pop_front();
        ++lists.workCount;
        --lists.todoCount;
    }
    lists.hold = false;
    return moved;
}

void DeferWaitingEntries(WorkLists& lists) {
    while (!lists.liste.empty()) {
        todolistadd(lists, std::move(lists.liste.front()));
        lists.liste.pop_front();
        ++lists.todoCount;
        --lists.workCount;
    }
    lists.hold = true;
}

}  // namespace tramel
