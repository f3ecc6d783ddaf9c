#pragma once
// The progress of a run without windows: one line with the files done of the run, the bytes received,
// the rate and the open connections. On a terminal the line is redrawn in place; written into a file
// or a pipe, one line follows every few seconds, so that a log of the run stays readable.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/RunSummary.h"
#include "engine/SchedulerView.h"

namespace tramel {

class WorkLists;

class TerminalView : public SchedulerView {
public:
    enum class Mode { InPlace, Periodic };
    // Milliseconds from any fixed start; the view only measures intervals.
    using Clock = std::function<std::int64_t()>;

    TerminalView(std::ostream& out, const WorkLists& lists, Mode mode, Clock clock = SteadyMilliseconds);

    void SlotStarted(int slot, const std::string& label, const std::string& caption) override;
    void BytesReceived(int slot, std::int64_t received) override;
    void SlotFreed(int slot) override;
    void TitleChanged(const std::string& status, const std::string& title) override;
    void RunEnded() override;

    // The line of the present figures, timed at the latest event.
    const std::string& Line() const;

    static std::int64_t SteadyMilliseconds();

private:
    void update(bool final = false);

    std::ostream& out_;
    Mode mode_;
    RunSummary summary_;
    std::int64_t drawnMs_ = -1;  // when the line was last written
    mutable std::string line_;   // the line last made
    std::string drawn_;          // what stands on the terminal line now
};

}  // namespace tramel
