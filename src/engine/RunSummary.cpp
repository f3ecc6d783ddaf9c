#include "engine/RunSummary.h"

#include <algorithm>

#include "engine/WorkLists.h"

namespace tramel {

namespace {

// The rate follows what the connections do now, not the run's average; samples are kept this far back.
constexpr std::int64_t kRateWindowMs = 5000;
constexpr std::int64_t kSampleMs = 250;

}  // namespace

RunSummary::RunSummary(const WorkLists& lists, Clock clock) : lists_(lists), clock_(std::move(clock)) {}

std::int64_t RunSummary::Touch() {
    eventMs_ = clock_();
    // New work queued after the end opens the next run even before its first transfer starts (a
    // paused program queues without starting).
    if (over_ && lists_.WorkCount() != endWork_) beginRun();
    // Asked while nothing arrives, the rate falls to nothing within its window.
    sample();
    return eventMs_;
}

void RunSummary::Started(int slot) {
    if (over_) beginRun();
    running_[slot] = 0;
    Touch();
    if (startMs_ < 0) startMs_ = eventMs_;
}

void RunSummary::Received(int slot, std::int64_t received) {
    running_[slot] = received;
    Touch();
}

void RunSummary::Freed(int slot) {
    if (const auto it = running_.find(slot); it != running_.end()) {
        doneBytes_ += it->second;
        running_.erase(it);
    }
    Touch();
}

void RunSummary::Ended() {
    Touch();
    over_ = true;
    endFinished_ = lists_.FinishedCount();
    endWork_ = lists_.WorkCount();
    requeued_ = 0;
}

void RunSummary::Requeued(int entries) {
    if (over_) requeued_ += entries;
}

void RunSummary::beginRun() {
    over_ = false;
    baseFinished_ = endFinished_;
    baseWork_ = endWork_ - requeued_;
    doneBytes_ = 0;
    startMs_ = -1;
    pausedMs_ = 0;
    samples_.clear();
}

void RunSummary::SetPaused(bool paused) {
    if (paused == paused_) return;
    Touch();
    paused_ = paused;
    if (paused) {
        pauseStartMs_ = eventMs_;
        return;
    }
    if (startMs_ >= 0) pausedMs_ += eventMs_ - std::max(pauseStartMs_, startMs_);
    // The rate's window starts again at the resume: bytes of before the pause over the paused time
    // would show a rate that nothing delivers.
    samples_.clear();
    sample();
}

std::int64_t RunSummary::activeMs() const {
    const std::int64_t pausedNow = paused_ ? eventMs_ - std::max(pauseStartMs_, startMs_) : 0;
    return eventMs_ - startMs_ - pausedMs_ - pausedNow;
}

std::int64_t RunSummary::totalBytes() const {
    std::int64_t bytes = doneBytes_;
    for (const auto& [slot, received] : running_) bytes += received;
    return bytes;
}

void RunSummary::sample() {
    if (!samples_.empty() && eventMs_ - samples_.back().ms < kSampleMs) return;
    samples_.push_back({eventMs_, totalBytes()});
    // The oldest kept sample is the last one at or before the window's start.
    while (samples_.size() > 1 && samples_[1].ms <= eventMs_ - kRateWindowMs) samples_.pop_front();
}

RunFigures RunSummary::Figures() const {
    RunFigures figures;
    figures.filesDone = lists_.FinishedCount() - baseFinished_;
    figures.filesInRun = lists_.WorkCount() - baseWork_;
    figures.paused = paused_;
    figures.bytes = totalBytes();
    figures.connections = static_cast<int>(running_.size());
    if (!samples_.empty() && eventMs_ > samples_.front().ms)
        figures.bytesPerSecond =
            (figures.bytes - samples_.front().bytes) * 1000 / (eventMs_ - samples_.front().ms);
    // The files still to come take as long, each, as the run's files took so far.
    const int left = figures.filesInRun - figures.filesDone;
    // An ended run has nothing more to come: what it left unfinished was given up.
    if (figures.filesDone > 0 && left >= 0 && startMs_ >= 0 && !paused_ && !over_)
        figures.secondsLeft = activeMs() * left / figures.filesDone / 1000;
    return figures;
}

}  // namespace tramel
