#include "engine/TerminalView.h"

#include <ostream>

namespace tramel {

TerminalView::TerminalView(std::ostream& out, size_t width) : out_(out), width_(width) {}

void TerminalView::SlotStarted(int slot, const std::string&, const std::string&) {
    slots_[slot] = "connecting..";
    redraw();
}

void TerminalView::SlotStatus(int slot, const std::string& text) {
    slots_[slot] = text;
    redraw();
}

void TerminalView::ProgressChanged(int slot, const ProgressTexts& texts) {
    if (!texts.sizes) return;
    slots_[slot] = *texts.sizes + (texts.timeLeft ? " " + *texts.timeLeft : "");
    redraw();
}

void TerminalView::SlotFreed(int slot) {
    slots_.erase(slot);
    redraw();
}

void TerminalView::TitleChanged(const std::string& status, const std::string&) {
    status_ = status;
    redraw();
}

void TerminalView::RunEnded() {
    redraw();
    out_ << '\n' << std::flush;
    line_.clear();
}

void TerminalView::redraw() {
    std::string line = status_;
    for (const auto& [slot, text] : slots_) line += " | " + std::to_string(slot) + ": " + text;
    if (line.size() > width_) line.resize(width_);
    // Blanks over the rest of a longer previous line, then back to its start.
    std::string padding(line_.size() > line.size() ? line_.size() - line.size() : 0, ' ');
    out_ << '\r' << line << padding << std::flush;
    line_ = line;
}

}  // namespace tramel
