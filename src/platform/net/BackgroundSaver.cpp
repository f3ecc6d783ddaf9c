#include "platform/net/BackgroundSaver.h"

#include <QMetaObject>

#include "platform/net/SpooledBuffer.h"

namespace tramel {

BackgroundSaver::BackgroundSaver() : thread_([this] { run(); }) {}

BackgroundSaver::~BackgroundSaver() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundSaver::Save(std::unique_ptr<SpooledBuffer> body, std::filesystem::path target, Report report) {
    bool idle;
    {
        std::lock_guard lock(mutex_);
        idle = waiting_.empty();
        unsaved_.insert(target);
        waiting_.push_back({std::move(body), std::move(target), std::move(report), {}});
    }
    // A thread that still has work to do does not need waking.
    if (idle) wake_.notify_one();
}

bool BackgroundSaver::Holds(const std::filesystem::path& target) {
    std::lock_guard lock(mutex_);
    return unsaved_.contains(target);
}

BackgroundSaver::Outcome BackgroundSaver::save(SpooledBuffer& body, const std::filesystem::path& target) {
    // The folder is looked at only when the file cannot be made in it: most documents go where one
    // before them went.
    for (bool folderMade = false;; folderMade = true) {
        try {
            body.MoveTo(target);
            return {};
        } catch (const std::filesystem::filesystem_error& error) {
            const bool noFolder = error.code() == std::errc::no_such_file_or_directory ||
                                  error.code() == std::errc::not_a_directory;
            if (folderMade || !noFolder) return {error.code().message()};
        } catch (const std::exception& error) {
            return {error.what()};
        }
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) return {error.message(), true};
    }
}

void BackgroundSaver::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        job.outcome = save(*job.body, job.target);
        job.body.reset();
        lock.lock();
        unsaved_.erase(unsaved_.find(job.target));
        // One delivery carries every report that arrived before it runs.
        saved_.push_back(std::move(job));
        if (saved_.size() == 1)
            QMetaObject::invokeMethod(
                &receiver_, [this] { deliver(); }, Qt::QueuedConnection);
    }
}

void BackgroundSaver::deliver() {
    std::vector<Job> saved;
    {
        std::lock_guard lock(mutex_);
        saved.swap(saved_);
    }
    for (Job& job : saved) job.report(job.outcome);
}

}  // namespace tramel
