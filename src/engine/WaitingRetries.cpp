#include "engine/WaitingRetries.h"

#include <algorithm>
#include <limits>

namespace tramel {

WaitingRetries::WaitingRetries(std::function<void()> wake) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);  // a coarse one may fire before the time
    timer_.callOnTimeout(std::move(wake));
}

void WaitingRetries::Add(TDownload retry, std::chrono::milliseconds wait) {
    waiting_.push_back({Clock::now() + wait, std::move(retry)});
    arm();
}

std::optional<TDownload> WaitingRetries::TakeDue() {
    std::optional<TDownload> taken;
    // Of equal due times the one added first wins.
    auto first = std::min_element(waiting_.begin(), waiting_.end(),
                                  [](const Waiting& a, const Waiting& b) { return a.due < b.due; });
    if (first != waiting_.end() && first->due <= Clock::now()) {
        taken = std::move(first->retry);
        waiting_.erase(first);
    }
    arm();
    return taken;
}

std::vector<TDownload> WaitingRetries::TakeAll() {
    std::vector<TDownload> all;
    for (Waiting& waiting : waiting_) all.push_back(std::move(waiting.retry));
    waiting_.clear();
    timer_.stop();
    return all;
}

std::vector<TDownload> WaitingRetries::All() const {
    std::vector<TDownload> all;
    for (const Waiting& waiting : waiting_) all.push_back(waiting.retry);
    return all;
}

// Only retries still to come set the timer: one already due waits for its owner to have a connection.
void WaitingRetries::arm() {
    const Clock::time_point now = Clock::now();
    std::optional<Clock::time_point> next;
    for (const Waiting& waiting : waiting_)
        if (waiting.due > now && (!next || waiting.due < *next)) next = waiting.due;
    if (!next) return timer_.stop();
    // Rounded up (1.2 ms gives 2), since a shorter wait could wake the owner before anything is
    // due.
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
    // A capped wait ends early; TakeDue then takes nothing for it and arms the remainder.
    timer_.start(static_cast<int>(std::min<std::int64_t>(wait, std::numeric_limits<int>::max())));
}

}  // namespace tramel
