#pragma once
// The progress of the headless mode: one line on standard error, redrawn in place, with the status of
// the run and the progress of every running slot.
#include <iosfwd>
#include <map>
#include <string>

#include "engine/SchedulerView.h"

namespace tramel {

class TerminalView : public SchedulerView {
public:
    // `width`: the line is cut to this many characters so that it never wraps.
    explicit TerminalView(std::ostream& out, size_t width = 79);

    void SlotStarted(int slot, const std::string& label, const std::string& caption) override;
    void SlotStatus(int slot, const std::string& text) override;
    void ProgressChanged(int slot, const ProgressTexts& texts) override;
    void SlotFreed(int slot) override;
    void TitleChanged(const std::string& status, const std::string& title) override;
    void RunEnded() override;

    // The line as it was last drawn.
    const std::string& Line() const { return line_; }

private:
    void redraw();

    std::ostream& out_;
    size_t width_;
    std::string status_;
    std::map<int, std::string> slots_;  // the progress text of each running slot
    std::string line_;
};

}  // namespace tramel
