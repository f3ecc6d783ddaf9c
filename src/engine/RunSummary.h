#pragma once
// The figures of the whole run that a person watching it wants: files done of the files in the run,
// the bytes received, the rate over the last seconds and the time probably left. Fed from the
// scheduler's reports, read by the headless progress line and by the window's run strip alike.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

namespace tramel {

class WorkLists;

struct RunFigures {
    int filesDone = 0;
    int filesInRun = 0;
    std::int64_t bytes = 0;
    std::int64_t bytesPerSecond = 0;
    std::int64_t secondsLeft = -1;  // unknown until a file is done
    int connections = 0;
};

class RunSummary {
public:
    // Milliseconds from any fixed start; only intervals are measured.
    using Clock = std::function<std::int64_t()>;

    RunSummary(const WorkLists& lists, Clock clock);

    void Started(int slot);
    void Received(int slot, std::int64_t received);
    void Freed(int slot);
    // Now is the time of the latest event, at which Figures() measures.
    std::int64_t Touch();

    RunFigures Figures() const;
    std::int64_t Now() const { return eventMs_; }

private:
    std::int64_t totalBytes() const;
    void sample();

    struct Sample {
        std::int64_t ms;
        std::int64_t bytes;
    };
    const WorkLists& lists_;
    Clock clock_;
    std::map<int, std::int64_t> running_;  // the bytes of each running slot so far
    std::int64_t doneBytes_ = 0;           // the bytes of the transfers that have ended
    std::int64_t startMs_ = -1;            // the first transfer's start
    std::int64_t eventMs_ = 0;
    std::deque<Sample> samples_;  // a few a second, back to the start of the rate's window
};

}  // namespace tramel
