#include "engine/RunCheckpoint.h"

#include <filesystem>
#include <system_error>

#include "engine/FinishedList.h"
#include "engine/TodoFile.h"
#include "engine/WorkLists.h"
#include "platform/Paths.h"

namespace tramel {

RunCheckpoint::RunCheckpoint(CheckpointContext context) : context_(std::move(context)) {
    NoteFinished(todoDir(), context_.lists.copies);
    context_.lists.finished = [this](const TLinkEntry& entry) {
        TLinkEntry done = entry;
        done.linkTable = nullptr;  // only its address, file and levels are recorded
        finished_.push_back(std::move(done));
    };
    timer_.callOnTimeout([this] { Save(); });
    timer_.start(kEveryMs);
}

RunCheckpoint::~RunCheckpoint() {
    context_.lists.finished = nullptr;
}

std::string RunCheckpoint::todoDir() const {
    const WorkLists& lists = context_.lists;
    return WithSeparator(lists.todoDir.empty() ? context_.downloadDir : lists.todoDir);
}

void RunCheckpoint::Save() {
    context_.finishWriting();
    const WorkLists& lists = context_.lists;
    const std::vector<TLinkEntry> unfinished = context_.unfinished();
    const auto work = std::make_tuple(lists.WorkCount(), lists.TodoCount(), lists.FinishedCount(),
                                      lists.liste.size(), lists.todolist.size(), unfinished.size());
    if (work == written_ && finished_.empty()) return;
    // The list of what is left first: a page is recorded as finished only once its links are in it.
    if (!SaveTodoCheckpoint(context_.lists, unfinished, context_.downloadDir, context_.secrets)) {
        // Beside a todo.lst of another run no record is kept; after a failed write the next one tries.
        if (lists.todoPending) finished_.clear();
        return;
    }
    written_ = work;
    if (unfinished.empty() && lists.liste.empty() && lists.todolist.empty()) {
        // All done, todo.lst is gone: an import begun again is a new one and fetches afresh.
        RemoveFinishedList(todoDir());
        finished_.clear();
        return;
    }
    if (AppendFinished(todoDir(), finished_)) finished_.clear();
}

void RunCheckpoint::Closed(bool saved) {
    // Not written, the todo.lst of the last checkpoint stays, and so does the record that goes with it.
    if (!saved) return;
    std::error_code error;
    if (std::filesystem::exists(todoDir() + std::string(kTodoFileName), error) || error) {
        // What is left waits for a later run, which must not fetch what this one completed.
        if (AppendFinished(todoDir(), finished_)) finished_.clear();
        return;
    }
    RemoveFinishedList(todoDir());
    finished_.clear();
}

}  // namespace tramel
