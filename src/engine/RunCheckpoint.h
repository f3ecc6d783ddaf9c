#pragma once
// Keeps what a running program has not finished on disk as it goes, so that a kill at any moment loses
// nothing: every second that the work changed, todo.lst is replaced by the unfinished entries and the
// entries completed since are appended to finished.lst, in that order. A file completed but not recorded
// yet is at worst fetched once more; one recorded is never fetched again, and a page is recorded only
// once the entries of its links are in todo.lst. On the next start the program loads todo.lst and takes
// finished.lst's files as copies made already; once nothing is left to do, finished.lst goes.
#include <QTimer>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/LinkEntry.h"

namespace tramel {

class SecretStore;
class WorkLists;

struct CheckpointContext {
    WorkLists& lists;
    SecretStore& secrets;
    const std::string& downloadDir;
    // The entries outside the lists (running, waiting for their server or a retry).
    std::function<std::vector<TLinkEntry>()> unfinished;
    // Waits until the documents handed to the disk are saved and told: a page whose saving is still on its
    // way is in no list and not finished yet.
    std::function<void()> finishWriting;
};

class RunCheckpoint {
public:
    static constexpr int kEveryMs = 1000;

    // Takes the copies of finished.lst into `context.lists` and starts keeping the record.
    explicit RunCheckpoint(CheckpointContext context);
    ~RunCheckpoint();
    RunCheckpoint(const RunCheckpoint&) = delete;
    RunCheckpoint& operator=(const RunCheckpoint&) = delete;

    // Writes the record now when the work changed since the last one.
    void Save();
    // The closing has written todo.lst (`saved`): when nothing is left there, finished.lst goes too.
    void Closed(bool saved);

private:
    std::string todoDir() const;

    CheckpointContext context_;
    std::vector<TLinkEntry> finished_;  // completed, not recorded yet
    // The counters and list sizes of the work when it was last written.
    std::tuple<int, int, int, std::size_t, std::size_t, std::size_t> written_{};
    QTimer timer_;
};

}  // namespace tramel
