#include "engine/RunSummary.h"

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
    // Asked while nothing arrives, the rate falls to nothing within its window.
    sample();
    return eventMs_;
}

void RunSummary::Started(int slot) {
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
    figures.filesDone = lists_.FinishedCount();
    figures.filesInRun = lists_.WorkCount();
    figures.bytes = totalBytes();
    figures.connections = static_cast<int>(running_.size());
    if (!samples_.empty() && eventMs_ > samples_.front().ms)
        figures.bytesPerSecond =
            (figures.bytes - samples_.front().bytes) * 1000 / (eventMs_ - samples_.front().ms);
    // The files still to come take as long, each, as the run's files took so far.
    const int left = figures.filesInRun - figures.filesDone;
    if (figures.filesDone > 0 && left >= 0 && startMs_ >= 0)
        figures.secondsLeft = (eventMs_ - startMs_) * left / figures.filesDone / 1000;
    return figures;
}

}  // namespace tramel
