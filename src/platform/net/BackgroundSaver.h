#pragma once
// Saves the documents of a download on a thread of its own. Making, writing and naming a file costs the
// disk more than the network costs to fetch a small picture; done here, that work overlaps the transfers
// instead of holding up every one of them. Documents are written in the order they were handed over, so
// a later one for the same name wins. Each report comes back on the thread that made the saver, through
// its event loop, in that order.
#include <QObject>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/FileWriter.h"

namespace tramel {

class SpooledBuffer;

class BackgroundSaver final : public FileWriter {
public:
    // What may wait in memory for the disk; whoever hands over more waits until it is below that again.
    static constexpr std::size_t kMostWaitingBytes = 64 << 20;

    explicit BackgroundSaver(std::size_t mostWaitingBytes = kMostWaitingBytes);
    // Saves what was handed over and is not saved yet, so that nothing received is lost, then ends the
    // thread. Reports still on their way are dropped: whoever waited for them is going too.
    ~BackgroundSaver() override;
    BackgroundSaver(const BackgroundSaver&) = delete;
    BackgroundSaver& operator=(const BackgroundSaver&) = delete;

    // Moves `body` to `target` as SpooledBuffer::MoveTo does, then reports.
    void Save(std::unique_ptr<SpooledBuffer> body, std::filesystem::path target, Done done);
    void Write(std::filesystem::path target, std::string bytes, Done done = {}) override;
    // Whether a document handed over for `target` is not saved yet: that name is taken already.
    bool Holds(const std::filesystem::path& target);
    // Waits until everything handed over is saved and makes its reports now: for work that reads the
    // files, such as the report pages at the end of a run.
    void Flush();

private:
    struct Job {
        std::filesystem::path target;
        std::unique_ptr<SpooledBuffer> body;  // a received body, or else
        std::string bytes;                    // the bytes of a written document
        Done done;
        WriteOutcome outcome;
        std::size_t inMemory = 0;  // of the bytes to write
    };

    void handOver(Job job);
    WriteOutcome makeFolderOf(const std::filesystem::path& target);
    void run();
    void deliver();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable saved_;  // told each time a document is saved
    const std::size_t mostWaitingBytes_;
    std::deque<Job> waiting_;
    std::size_t waitingBytes_ = 0;                  // in memory, of the documents not saved yet
    std::unordered_multiset<std::string> unsaved_;  // the targets handed over and not saved yet
    std::vector<Job> reports_;                      // saved, their reports not made yet
    std::unordered_set<std::string> madeFolders_;   // made or found by the thread, which alone uses it
    bool ending_ = false;
    QObject receiver_;  // on the owner's thread: where the reports are made
    // Wakes the thread once for what is handed over in one pass of the owner's event loop: waking
    // another processor costs about as much as writing a small file.
    QTimer wakeUp_;
    std::thread thread_;  // last, so that it starts once everything it uses exists
};

}  // namespace tramel
