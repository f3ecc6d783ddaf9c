#pragma once
// Compaction of "import.log": lines whose directory is gone move to "import.old", the rest stay.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tramel {

class Prompter;

// The windows that must not be used while the log is rewritten, and the signal at its end.
class CompactionWindows {
public:
    virtual ~CompactionWindows() = default;
    // The configuration window, the main window and the links window.
    virtual void SetWindowsEnabled(bool enabled) = 0;
    virtual void Beep() = 0;
};

struct CompactionCount {
    long kept = 0;
    long total = 0;
};

// Rewrites "import.log" in `downloadDir`: lines whose directory (field 3) exists are kept, the others
// are appended to "import.old". Nothing changes when the log cannot be read or "import.old" cannot be
// written; then the reason is in `why` and nothing is returned.
std::optional<CompactionCount> CompactImportLog(const std::filesystem::path& downloadDir, std::string& why);

// The configuration window's "compr. logfile" button: asks first, keeps the windows disabled meanwhile
// and tells the user the outcome.
void LogCompButtonClick(const std::string& downloadDir, Prompter& prompter, char lang,
                        CompactionWindows& windows,
                        const std::function<void(const std::string&)>& errormessage = {});

}  // namespace tramel
