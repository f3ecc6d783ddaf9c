#pragma once
// Where the documents of a download are written (the program's own is the BackgroundSaver). A file
// appears whole or not at all, and a missing folder of it is made.
#include <filesystem>
#include <functional>
#include <string>

namespace tramel {

struct WriteOutcome {
    std::string failure;        // empty when the file was written, else why not (the target is untouched)
    bool folderFailed = false;  // the failure was making the target's folder
};

class FileWriter {
public:
    using Done = std::function<void(const WriteOutcome& outcome)>;

    virtual ~FileWriter() = default;
    // Replaces `target` with `bytes` (a document that can be fetched again: no wait for the disk), then
    // calls `done` when one is given.
    virtual void Write(std::filesystem::path target, std::string bytes, Done done = {}) = 0;
};

// Runs `write`, which makes `target` and throws std::filesystem::filesystem_error on failure. When the
// folder of `target` is missing it is made and `write` runs once more. The folder is looked at only then:
// most files go where one before them went.
WriteOutcome WriteMakingFolder(const std::filesystem::path& target, const std::function<void()>& write);

}  // namespace tramel
