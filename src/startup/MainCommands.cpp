#include "startup/MainCommands.h"

#include <algorithm>
#include <filesystem>

#include "engine/Diagnostics.h"
#include "engine/Scheduler.h"
#include "engine/TodoFile.h"
#include "startup/ClosingWork.h"
#include "startup/DownloadEngine.h"
#include "startup/Session.h"
#include "ui/Prompter.h"
#include "ui/Texts.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

constexpr Bilingual kWaitingQuestion{
    "There are files in the todo-list!\r\nPut them down for later download?",
    "Es sind noch Dateien in der Warteliste!\r\nSollen sie für einen späteren Download gespeichert werden?"};
constexpr Bilingual kLoadingQuestion{
    "There are files loading!\r\nCancel download and put them down for later download?",
    "Es werden noch Dateien geladen!\r\nDownload abbrechen und für später speichern?"};
constexpr Bilingual kSaveCaption{"&save", "&Speichern"};
constexpr Bilingual kDeleteListCaption{"&delete list", "&Liste löschen"};

std::string ClearTodoQuestion(int count, char lang) {
    return IsGerman(lang)
               ? "Soll die Warteliste mit " + std::to_string(count) + " Links wirklich gelöscht werden?"
               : "Really clear the todo-list with " + std::to_string(count) + " links?";
}

}  // namespace

// The yes and no buttons only get new captions, so callers still test for mrYes (save) and mrNo
// (delete list); anything else means the window stays open.
int MainCommands::askToSave(const std::string& question) {
    DialogOptions options;
    options.yesCaption = kSaveCaption.In(s_.language);
    options.noCaption = kDeleteListCaption.In(s_.language);
    options.defaultButton = mrYes;
    // Unattended, nothing promised is lost: the work is kept for later.
    options.unattended = mrYes;
    return prompter_.MessageDialog(question, MsgKind::Confirmation, s_.language, mbYes | mbNo | mbCancel,
                                   options);
}

bool MainCommands::FormCloseQuery() {
    WorkLists& lists = s_.lists;
    Scheduler& scheduler = engine_.Scheduling();
    if (!lists.liste.empty()) {
        const int answer = askToSave(std::string(kWaitingQuestion.In(s_.language)));
        if (answer == mrYes) {
            // The window stays: running transfers are asked about at the next close.
            DeferWaitingEntries(lists);
            scheduler.updatetitle();
            return false;
        }
        if (answer != mrNo) return false;
        // Closes at once: files that are still loading get no question of their own on this path.
        lists.hold = true;
        return true;
    }
    // Reached only with an empty waiting list. Transfers waiting for a retry count as loading, so
    // with no connection in use and one retry pending the question still comes.
    if (scheduler.ConnectionsInUse() > 0 || scheduler.WaitingRetryCount() > 0) {
        const int answer = askToSave(std::string(kLoadingQuestion.In(s_.language)));
        if (answer == mrYes) engine_.DeferAll();
        if (answer == mrNo) lists.hold = true;
        return answer == mrYes || answer == mrNo;
    }
    return true;
}

void MainCommands::FormClose() {
    if (!SaveWorkForLater(s_, engine_, prompter_))
        engine_.DiagnosticLog().errormessage("close : todo.lst could not be written in " + s_.downloadDir);
}

bool MainCommands::HasTodo() const {
    return !s_.lists.todolist.empty() || s_.lists.todoPending;
}

void MainCommands::processtodolist1Click() {
    // Every text returned goes to the diagnostic log; loading is started all the same.
    for (const std::string& refused : ResumeDeferredWork(s_.lists, todoDirectory(), s_.secrets))
        engine_.DiagnosticLog().errormessage(refused);
    engine_.Scheduling().updatetitle();
    engine_.Scheduling().loadlist();
}

// The todo.lst of a run is the one of the download directory it started with.
std::string MainCommands::todoDirectory() const {
    return s_.lists.todoDir.empty() ? s_.downloadDir : s_.lists.todoDir;
}

void MainCommands::cleartodolist1Click() {
    WorkLists& lists = s_.lists;
    // A loaded todo.lst holds work of this run, not deferred work: closing writes it anew.
    const bool inMemory = !lists.todolist.empty() || lists.todoLoaded;
    const int count = inMemory ? static_cast<int>(lists.todolist.size()) : CountTodoLines(todoDirectory());
    const int answer = prompter_.MessageDialog(ClearTodoQuestion(count, s_.language), MsgKind::Warning,
                                               s_.language, mbOK | mbCancel);
    if (answer != mrOk) return;
    if (inMemory) {
        // One ForgetDeferred for each entry removed, so three entries lower the deferred count by
        // three steps.
        while (!lists.todolist.empty()) {
            lists.todolist.pop_front();
            lists.ForgetDeferred();
        }
    } else {
        std::error_code error;
        // With an error code passed in, a file that is missing or cannot be removed throws
        // nothing.
        fs::remove(fs::path(todoDirectory()) / kTodoFileName, error);
        // Its lines count as deferred only while the file is pending.
        if (lists.todoPending)
            for (int i = 0; i < count; ++i) lists.ForgetDeferred();
        lists.todoPending = false;
    }
    engine_.Scheduling().updatetitle();
}

int MainCommands::Connections() const {
    return engine_.Scheduling().Limit();
}

void MainCommands::setConnections(int limit) {
    // At a limit of 1, "-" asks for 0 and gets 1 again; at kSlots, "+" changes nothing.
    s_.config.Connections = std::clamp(limit, 1, Scheduler::kSlots);
    engine_.SettingsChanged();
}

int MainCommands::addConnectionClick() {
    setConnections(Connections() + 1);
    // Read back from the scheduler, so the window shows the limit in force and not the number
    // asked for.
    return Connections();
}

int MainCommands::removeConnectionClick() {
    setConnections(Connections() - 1);
    return Connections();
}

void MainCommands::ListviewCancelClick(const std::vector<int>& chosenSlots) {
    Scheduler& scheduler = engine_.Scheduling();
    for (int slot : chosenSlots) {
        // With slots 4, 7 and 9 chosen and no record in 7, slot 4 is cancelled and 9 is left
        // alone.
        if (!scheduler.Record(slot)) return;
        scheduler.CancelSlot(slot);
    }
}

void MainCommands::ListviewRetryClick(int slot) {
    engine_.Scheduling().RetrySlot(slot);
}

}  // namespace tramel
