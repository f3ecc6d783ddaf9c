/*
 * Carries one press of the button from the selection to the final message. WeiterButtonClick first
 * fits the available tree to the action, takes the full file list and gets the user's consent;
 * FileLoop then handles the list file by file. Only a loop that ran to its end leads on to the
 * clearing, the reports and the emptied selection; an earlier stop returns with the selection
 * kept. The cancel button and the loop share one flag, which is looked at between files and
 * between the pieces of a large one.
 */
#include "files/ExportProceed.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/LocalFiles.h"
#include "files/ExportFileList.h"
#include "files/ExportFileOps.h"
#include "files/FileTexts.h"
#include "files/FileTree.h"
#include "platform/FileSys.h"
#include "reports/DirectoryLists.h"
#include "reports/ReportFiles.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Whether the user wants the action to start; for "copy" and "move" a destination is needed first.
bool MayStart(const ExportRun& run, Prompter& prompter, char lang, const ExportHooks& hooks) {
    if (run.action == ExportAction::Delete || !run.destination.empty()) return true;
    DialogOptions options;
    options.yesCaption = std::string(kChooseCaption.In(lang));
    if (prompter.MessageDialog(std::string(kChooseDestination.In(lang)), MsgKind::Information, lang,
                               mbYes | mbCancel, options) == mrYes &&
        hooks.chooseDestination)
        hooks.chooseDestination();
    // False even after a folder was chosen: `run` still holds the empty destination, so the action
    // has to be started again.
    return false;
}

bool Confirmed(const ExportRun& run, std::size_t files, Prompter& prompter, char lang) {
    // A copy takes nothing away and is not asked about. With no files there is no question either,
    // but a move or deletion still goes on to the clearing and the reports.
    if (run.action == ExportAction::Copy || files == 0) return true;
    return prompter.MessageDialog(ActionQuestion(run.action, files, lang), MsgKind::Warning, lang,
                                  mbYes | mbCancel) == mrYes;
}

// "  (3min.)" or "  (40sec.)": the time the files left will take at the pace so far.
std::string Estimate(Clock::time_point started, std::size_t done, std::size_t count) {
    // The extra second keeps a very fast start from giving an estimate of zero. With 9 seconds
    // gone and 50 of 200 files done, 10 * 150 / 50 gives "(30sec.)"; with 650 files it is 120
    // seconds, shown as "(2min.)".
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count() + 1.0;
    const double left = std::round(elapsed * static_cast<double>(count - done) / static_cast<double>(done));
    if (!std::isfinite(left)) return {};
    if (left > 60) return "  (" + std::to_string(std::lround(left / 60)) + "min.)";
    return "  (" + std::to_string(std::lround(left)) + "sec.)";
}

// Serves one run: the cancel flag is never reset and the count keeps growing. The progress window
// is given an action that points to this object, so the caller must close the progress while the
// object still exists. The run, the list and the hooks are held by reference and must outlive it
// too.
class FileLoop {
public:
    FileLoop(const ExportRun& run, const TreeFiles& list, Prompter& prompter, char lang,
             const ExportHooks& hooks)
        : run_(run), list_(list), prompter_(prompter), lang_(lang), hooks_(hooks) {}

    // False when the user cancelled (or a directory could not be made) before the last file.
    bool Run() {
        ShowProgress("");
        const std::size_t count = list_.files.size();
        const Clock::time_point started = Clock::now();
        std::string estimate;
        for (std::size_t i = 0; i < count; ++i) {
            // The hook runs before the flag is tested, so a cancel that arrives during it stops
            // the loop before file `i` is touched.
            if (i % 10 == 0) KeepAlive();
            if (cancel_) return false;
            // A file that fails is left out of the count, but does not end the loop by itself.
            if (HandleFile(i)) ++processed_;
            const std::size_t done = i + 1;
            // The estimate first appears at file 50; between two updates the last text is shown
            // again.
            if (done % 50 == 0) estimate = Estimate(started, done, count);
            if (done % 10 == 0 || done == count)
                ShowProgress("\r\n\r\n              " + std::to_string(done) + " / " + std::to_string(count) +
                             estimate);
            prompter_.SetProgress(2 + static_cast<int>(98 * (done + 1) / count));
        }
        return true;
    }

    std::size_t Processed() const { return processed_; }

private:
    void KeepAlive() const {
        if (hooks_.keepAlive) hooks_.keepAlive();
    }

    void ShowProgress(const std::string& counter) {
        DialogOptions options;
        options.extraCaption = std::string(kCancelCaptionExport.In(lang_));
        options.extraAction = [this] { cancel_ = true; };
        prompter_.ShowProgress(ActionProgressText(run_.action, lang_) + counter, 0, lang_, options);
    }

    bool HandleFile(std::size_t i) {
        const std::string& source = list_.files[i];
        // A deletion must return before `dest[i]` is read, because its list has no destinations. A
        // file that is already gone counts as not handled, since fs::remove returns false for it.
        if (run_.action == ExportAction::Delete) {
            std::error_code error;
            return fs::remove(source, error);
        }
        const std::string& target = list_.dest[i];
        // A link already in the destination never leads a file elsewhere.
        if (!IsInsideDirectory(target, run_.destination) || !MadeDirectoryOf(target)) return false;
        // Lets a cancel break off in the middle of a large file, not just between two files.
        const auto alive = [this] {
            KeepAlive();
            return !cancel_;
        };
        return run_.action == ExportAction::Copy ? CopyExportFile(source, target, alive)
                                                 : MoveExportFile(source, target, alive);
    }

    bool MadeDirectoryOf(const std::string& target) {
        const std::string dir = StripFileName(target);
        std::error_code error;
        fs::create_directories(dir, error);
        // The result of create_directories is no use here, as it is also false for a directory
        // that already exists. A failure sets the flag, so the message is not repeated for the
        // files that follow.
        if (fs::is_directory(dir, error)) return true;
        prompter_.MessageDialog(DirectoryNotCreated(dir, lang_), MsgKind::Error, lang_, mbOK);
        cancel_ = true;
        return false;
    }

    const ExportRun& run_;
    const TreeFiles& list_;
    Prompter& prompter_;
    char lang_;
    const ExportHooks& hooks_;
    bool cancel_ = false;
    std::size_t processed_ = 0;
};

// What a move or a deletion leaves behind: the emptied directories, the pages of the emptied places.
void ClearAway(const ExportRun& run, const TreeFiles& list, const std::string& downloadDir) {
    // A deletion takes these directories whole; after a move they go only when HoldsNoFile agrees,
    // so files that could not be moved keep their directory.
    for (const std::string& dir : list.dirs)
        if (IsBelowRoot(dir, downloadDir) && (run.action == ExportAction::Delete || HoldsNoFile(dir)))
            DeleteTree(dir);
    for (const std::string& path : list.cleanup) {
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(path, error))) fs::remove(path, error);
        // Import directories come before their day directory in the list, so a day whose imports
        // have all gone can go in the same pass.
        if (IsBelowRoot(path, downloadDir) && HoldsNoFile(path)) DeleteTree(path);
    }
}

// An internal destination is marked so that the report lists it apart from the day directories.
bool MarkInternalDestination(const std::string& destination, Prompter& prompter, char lang) {
    std::error_code error;
    // A directory that is already there is taken as it stands, and no mark is written into it.
    if (fs::is_directory(destination, error)) return true;
    fs::create_directories(destination, error);
    if (!fs::is_directory(destination, error)) {
        prompter.MessageDialog(DirectoryNotCreated(destination, lang), MsgKind::Error, lang, mbOK);
        return false;
    }
    try {
        WriteFileAtomic(destination + "TramelED", "");
    } catch (const fs::filesystem_error&) {
        return false;
    }
    return true;
}

// Chooses the reports by action. A copy to an outside destination reports there alone, a move to
// one reports both there and in the download directory, and a deletion or an internal destination
// reports the download directory alone. It has to follow ClearAway, or the scan would still meet
// the emptied places.
void RebuildReports(const ExportRun& run, const std::string& downloadDir, const ExportHooks& hooks) {
    if (!hooks.report) return;
    if (run.action != ExportAction::Delete) {
        for (const char* page : {"report.log", "report.htm", "p-report.htm", "p-report.log"})
            DeleteFile(run.destination + page);
        if (!run.internal) hooks.report(run.destination, true);
    }
    // An internal destination is part of the download directory's report, also after a copy.
    if (run.action != ExportAction::Copy || run.internal) hooks.report(downloadDir, false);
}

void FinalMessage(const ExportRun& run, std::size_t processed, Prompter& prompter, char lang,
                  const ExportHooks& hooks) {
    DialogOptions options;
    if (run.action != ExportAction::Delete && hooks.openDirectory) {
        options.extraCaption = std::string(kOpenDirectoryCaption.In(lang));
        // Takes copies of the hook and the directory, so the button's action does not depend on
        // `run` or `hooks` living on.
        options.extraAction = [open = hooks.openDirectory, dir = run.destination] { open(dir); };
    }
    prompter.MessageDialog(ProcessedMessage(run.action, processed, run.destination, lang),
                           MsgKind::Information, lang, mbOK, options);
}

void SetEnabled(const ExportHooks& hooks, bool enabled) {
    if (hooks.setWindowEnabled) hooks.setWindowEnabled(enabled);
}

}  // namespace

ExportOutcome WeiterButtonClick(ExportSelection& selection, const ExportRun& asked, Prompter& prompter,
                                char lang, const ExportHooks& hooks, std::size_t* processed) {
    if (selection.Selected().Empty()) return ExportOutcome::Nothing;
    // A deletion has no destination, internal or not: the box may still be checked from before.
    ExportRun run = asked;
    if (run.action == ExportAction::Delete) run = {ExportAction::Delete, "", false};
    if (!MayStart(run, prompter, lang, hooks)) return ExportOutcome::Stopped;
    prompter.ShowProgress(std::string(kCompareLists.In(lang)), 0, lang);
    // The action may have changed since the entries were added: one selected under "copy" is still
    // in the available tree and must leave it if the action is now "move".
    selection.Reconcile(run.action, [&](int percent) {
        prompter.SetProgress(percent);
        if (hooks.keepAlive) hooks.keepAlive();
    });
    const bool withDestinations = run.action != ExportAction::Delete;
    // The list is complete before the first file is touched, so the loop's own moves and deletions
    // cannot disturb the scan.
    const TreeFiles list =
        GetTreeList({selection.Selected(), selection.PermanentLines(), selection.DownloadDir(),
                     run.destination, withDestinations, run.internal},
                    prompter, lang, hooks.keepAlive);
    prompter.CloseProgress();
    // From here on, each way out has to enable the window again.
    SetEnabled(hooks, false);
    // The question comes first, so a refusal leaves no new directory behind; with an empty list
    // the internal destination is not created either.
    if (!Confirmed(run, list.files.size(), prompter, lang) ||
        (run.internal && !list.files.empty() && !MarkInternalDestination(run.destination, prompter, lang))) {
        SetEnabled(hooks, true);
        return ExportOutcome::Stopped;
    }
    FileLoop loop(run, list, prompter, lang, hooks);
    // Files handled before a cancel stay copied, moved or deleted; nothing is rolled back.
    const bool finished = loop.Run();
    prompter.CloseProgress();
    if (!finished) {
        SetEnabled(hooks, true);
        return ExportOutcome::Stopped;
    }
    if (run.action != ExportAction::Copy) ClearAway(run, list, selection.DownloadDir());
    RebuildReports(run, selection.DownloadDir(), hooks);
    FinalMessage(run, loop.Processed(), prompter, lang, hooks);
    selection.ClearSelection();
    SetEnabled(hooks, true);
    // Written only on this way out; after Nothing or Stopped the caller's value is unchanged.
    if (processed) *processed = loop.Processed();
    return ExportOutcome::Done;
}

}  // namespace tramel
