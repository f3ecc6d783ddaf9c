#include "platform/net/BackgroundSaver.h"

#include <sys/stat.h>

#include <QMetaObject>
#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/FileSys.h"
#include "platform/net/SpooledBuffer.h"

namespace tramel {

BackgroundSaver::BackgroundSaver(std::size_t mostWaitingBytes)
    : mostWaitingBytes_(mostWaitingBytes), thread_([this] { run(); }) {
    wakeUp_.setSingleShot(true);
    wakeUp_.callOnTimeout([this] { wake_.notify_one(); });
}

BackgroundSaver::~BackgroundSaver() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundSaver::Save(std::unique_ptr<SpooledBuffer> body, std::filesystem::path target, Done done) {
    // What spilled lies on disk already: at most the first part is in memory.
    const auto inMemory =
        static_cast<std::size_t>(std::min<std::uint64_t>(body->Size(), SpooledBuffer::kMemoryLimit));
    handOver({std::move(target), std::move(body), {}, std::move(done), {}, inMemory});
}

void BackgroundSaver::Write(std::filesystem::path target, std::string bytes, Done done) {
    const std::size_t inMemory = bytes.size();
    handOver({std::move(target), nullptr, std::move(bytes), std::move(done), {}, inMemory});
}

void BackgroundSaver::handOver(Job job) {
    {
        std::unique_lock lock(mutex_);
        // A disk slower than the network must not let what waits for it fill the memory.
        if (waitingBytes_ >= mostWaitingBytes_) wake_.notify_one();
        saved_.wait(lock, [this] { return waitingBytes_ < mostWaitingBytes_ || unsaved_.empty(); });
        waitingBytes_ += job.inMemory;
        unsaved_.insert(job.target.native());
        waiting_.push_back(std::move(job));
    }
    if (!wakeUp_.isActive()) wakeUp_.start(0);
}

bool BackgroundSaver::Holds(const std::filesystem::path& target) {
    std::lock_guard lock(mutex_);
    return unsaved_.contains(target.native());
}

void BackgroundSaver::Flush() {
    {
        std::unique_lock lock(mutex_);
        wake_.notify_one();
        saved_.wait(lock, [this] { return unsaved_.empty(); });
    }
    deliver();
}

// A folder is made before the first document into it, rather than found missing by a failed write: a
// mirror makes hundreds of them. One removed later is made again by WriteMakingFolder.
WriteOutcome BackgroundSaver::makeFolderOf(const std::filesystem::path& target) {
    std::string folder = FolderOf(target);
    if (madeFolders_.contains(folder)) return {};
    // Most go into a folder that is there: one call makes them. The others are made with their parents.
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return {error.message(), true};
    }
    madeFolders_.insert(std::move(folder));
    return {};
}

void BackgroundSaver::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        job.outcome = makeFolderOf(job.target);
        if (job.outcome.failure.empty())
            job.outcome = WriteMakingFolder(job.target, [&job] {
                if (job.body)
                    job.body->MoveTo(job.target);
                else
                    WriteFileAtomic(job.target, job.bytes, Durability::Refetchable);
            });
        job.body.reset();
        job.bytes = {};
        lock.lock();
        waitingBytes_ -= job.inMemory;
        unsaved_.erase(unsaved_.find(job.target.native()));
        saved_.notify_all();
        if (!job.done) continue;
        // One delivery carries every report that arrived before it runs.
        reports_.push_back(std::move(job));
        if (reports_.size() == 1)
            QMetaObject::invokeMethod(
                &receiver_, [this] { deliver(); }, Qt::QueuedConnection);
    }
}

void BackgroundSaver::deliver() {
    std::vector<Job> saved;
    {
        std::lock_guard lock(mutex_);
        saved.swap(reports_);
    }
    for (Job& job : saved) job.done(job.outcome);
}

}  // namespace tramel
