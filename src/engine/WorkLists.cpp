#include "engine/WorkLists.h"

#include <algorithm>

namespace tramel {
namespace {

void InsertAt(std::deque<TLinkEntry>& list, std::size_t index, TLinkEntry entry) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(entry));
}

}  // namespace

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
    lists.liste.pop_front();
    if (HasEntryScheme(entry.address)) return entry;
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
