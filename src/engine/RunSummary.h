#pragma once
// The figures of the whole run that a person watching it wants: files done of the files in the run,
// the bytes received, the rate over the last seconds and the time probably left. Fed from the
// scheduler's reports, read by the headless progress line and by the window's run strip alike.
// The work lists count for the whole session; a run's figures count from the end of the run before,
// so that a second import is not shown, or announced, with the files of the first.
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
    std::int64_t secondsLeft = -1;  // unknown until a file is done, while paused and after the end
    int connections = 0;
    bool paused = false;
};

class RunSummary {
public:
    // Milliseconds from any fixed start; only intervals are measured.
    using Clock = std::function<std::int64_t()>;

    RunSummary(const WorkLists& lists, Clock clock);

    void Started(int slot);
    void Received(int slot, std::int64_t received);
    void Freed(int slot);
    // The run has ended: its figures stay as they were until the next run's work arrives.
    void Ended();
    // `entries` given up earlier join the run again; after its end they belong to the next run.
    void Requeued(int entries);
    // No new transfer starts while paused: the time left is not guessed, and the paused time is no
    // part of the pace the next guess is made from.
    void SetPaused(bool paused);
    // Now is the time of the latest event, at which Figures() measures.
    std::int64_t Touch();

    RunFigures Figures() const;
    std::int64_t Now() const { return eventMs_; }

private:
    std::int64_t totalBytes() const;
    void sample();
    void beginRun();
    std::int64_t activeMs() const;

    struct Sample {
        std::int64_t ms;
        std::int64_t bytes;
    };
    const WorkLists& lists_;
    Clock clock_;
    std::map<int, std::int64_t> running_;  // the bytes of each running slot so far
    std::int64_t doneBytes_ = 0;           // the bytes of the transfers that have ended
    std::int64_t startMs_ = -1;            // the run's first transfer's start
    std::int64_t eventMs_ = 0;
    std::int64_t pausedMs_ = 0;      // the run's time spent paused, up to the latest resume
    std::int64_t pauseStartMs_ = 0;  // while paused: since when
    bool paused_ = false;
    bool over_ = false;     // the run ended; the next one has not begun
    int baseFinished_ = 0;  // the work lists' counts the run counts from
    int baseWork_ = 0;
    int endFinished_ = 0;  // the counts at the end of the run, for the next one
    int endWork_ = 0;
    int requeued_ = 0;            // given-up entries queued again since the end: they belong to the next run
    std::deque<Sample> samples_;  // a few a second, back to the start of the rate's window
};

}  // namespace tramel
