/*
 * Splits import.log by whether the directory named in a line still exists. Surviving lines are
 * first written beside the log as import.new, which replaces the log only after the other lines
 * are stored in import.old, so a failure before that point leaves import.log as it was. The button
 * handler asks for consent, runs the split with the windows disabled, then reports the counts or
 * the failure.
 */
#include "pages/import/LogCompaction.h"

#include <system_error>
#include <vector>

#include "pages/import/ImportLog.h"
#include "pages/import/ImportTexts.h"
#include "platform/FileSys.h"
#include "ui/Prompter.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// Disabled windows come back whatever happens.
class DisabledWindows {
public:
    explicit DisabledWindows(CompactionWindows& windows) : windows_(windows) {
        windows_.SetWindowsEnabled(false);
    }
    ~DisabledWindows() { windows_.SetWindowsEnabled(true); }
    // A copy's destructor would enable the windows while the original still has to keep them
    // disabled.
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    CompactionWindows& windows_;
};

bool DirectoryExists(const std::string& dir) {
    std::error_code error;
    // An empty name or a lookup that ends in an error counts as gone, so such a line moves to
    // import.old.
    return !dir.empty() && fs::exists(dir, error);
}

}  // namespace

std::optional<CompactionCount> CompactImportLog(const fs::path& downloadDir, std::string& why) {
    const fs::path log = downloadDir / kImportLogName;
    std::error_code error;
    const std::optional<std::vector<std::string>> lines = ReadImportLog(log, why);
    if (!lines) return std::nullopt;
    CompactionCount count;
    std::string kept, dropped;
    for (const std::string& line : *lines) {
        ++count.total;
        const bool keep = DirectoryExists(ReadImportLogLine(line).dir);
        count.kept += keep;
        (keep ? kept : dropped) += line + "\r\n";
    }
    const fs::path fresh = downloadDir / "import.new";
    try {
        WriteFileAtomic(fresh, kept);
        // The dropped lines whole or not at all: the log keeps them until they are in import.old.
        if (!AppendWhole(downloadDir / "import.old", dropped)) {
            fs::remove(fresh, error);
            why = (downloadDir / "import.old").string() + " cannot be written";
            return std::nullopt;
        }
        // This has to come last: once the log is replaced, import.old is the only place that holds
        // the dropped lines.
        fs::rename(fresh, log);
    } catch (const fs::filesystem_error& failure) {
        fs::remove(fresh, error);
        why = failure.what();
        return std::nullopt;
    }
    return count;
}

void LogCompButtonClick(const std::string& downloadDir, Prompter& prompter, char lang,
                        CompactionWindows& windows,
                        const std::function<void(const std::string&)>& errormessage) {
    if (prompter.MessageDialog(CompactionWarning(downloadDir, lang), MsgKind::Warning, lang,
                               mbOK | mbCancel) != mrOk)
        return;
    std::string why;
    std::optional<CompactionCount> count;
    {
        // The block ends before any result is shown, so the windows are usable again when the
        // message boxes open.
        DisabledWindows disabled(windows);
        count = CompactImportLog(downloadDir, why);
    }
    if (!count) {
        std::error_code error;
        // A log that does not exist is told to the user as information and kept out of the
        // diagnostic log; other failures count as errors.
        const bool missing = !fs::exists(fs::path(downloadDir) / kImportLogName, error);
        if (!missing && errormessage) errormessage("import.log not compacted: " + why);
        prompter.MessageDialog(std::string((missing ? kLogNotFound : kLogNotCompacted).In(lang)),
                               missing ? MsgKind::Information : MsgKind::Error, lang, mbOK);
        return;
    }
    windows.Beep();
    prompter.MessageDialog(CompactionResult(count->kept, count->total, lang), MsgKind::Information, lang,
                           mbOK);
}

}  // namespace tramel
