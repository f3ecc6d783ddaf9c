#pragma once
// Saves received documents on a thread of its own. Making, writing and naming a file costs the disk more
// than the network costs to fetch a small picture; done here, that work overlaps the transfers instead of
// holding up every one of them. A missing folder of the target is made then. Each report comes back on
// the thread that made the saver, through its event loop, in the order the documents were handed over.
#include <QObject>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tramel {

class SpooledBuffer;

class BackgroundSaver {
public:
    struct Outcome {
        std::string failure;  // empty when the document was saved, else why not (the target is untouched)
        bool folderFailed = false;  // the failure was making the target's folder
    };
    using Report = std::function<void(const Outcome& outcome)>;

    BackgroundSaver();
    // Saves what was handed over and is not saved yet, so that nothing received is lost, then ends the
    // thread. Reports still on their way are dropped: whoever waited for them is going too.
    ~BackgroundSaver();
    BackgroundSaver(const BackgroundSaver&) = delete;
    BackgroundSaver& operator=(const BackgroundSaver&) = delete;

    // Moves `body` to `target` as SpooledBuffer::MoveTo does, then reports.
    void Save(std::unique_ptr<SpooledBuffer> body, std::filesystem::path target, Report report);
    // Whether a document handed over for `target` is not saved yet: that name is taken already.
    bool Holds(const std::filesystem::path& target);

private:
    struct Job {
        std::unique_ptr<SpooledBuffer> body;
        std::filesystem::path target;
        Report report;
        Outcome outcome;
    };

    static Outcome save(SpooledBuffer& body, const std::filesystem::path& target);
    void run();
    void deliver();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> waiting_;
    std::multiset<std::filesystem::path> unsaved_;  // targets of the documents handed over and not saved yet
    std::vector<Job> saved_;                        // waiting for their reports
    bool ending_ = false;
    QObject receiver_;    // on the owner's thread: where the reports are delivered
    std::thread thread_;  // last, so that it starts once everything it uses exists
};

}  // namespace tramel
