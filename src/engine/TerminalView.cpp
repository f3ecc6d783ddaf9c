#include "engine/TerminalView.h"

#include <chrono>
#include <ostream>

#include "engine/DisplayFormat.h"

namespace tramel {

namespace {

// A terminal shows every change, but not more often than the eye can follow; a log gets a line at
// this pace.
constexpr std::int64_t kRedrawMs = 100;
constexpr std::int64_t kLogLineMs = 5000;

std::string TerminalLine(const RunFigures& figures) {
    return std::to_string(figures.filesDone) + "/" + std::to_string(figures.filesInRun) + " files  " +
           shortInttostr(figures.bytes) + "B  " + shortInttostr(figures.bytesPerSecond) + "B/s  " +
           std::to_string(figures.connections) + (figures.connections == 1 ? " connection" : " connections");
}

}  // namespace

TerminalView::TerminalView(std::ostream& out, const WorkLists& lists, Mode mode, Clock clock)
    : out_(out), mode_(mode), summary_(lists, std::move(clock)) {}

std::int64_t TerminalView::SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TerminalView::SlotStarted(int slot, const std::string&, const std::string&) {
    summary_.Started(slot);
    update();
}

void TerminalView::BytesReceived(int slot, std::int64_t received) {
    summary_.Received(slot, received);
    update();
}

void TerminalView::SlotFreed(int slot) {
    summary_.Freed(slot);
    update();
}

void TerminalView::TitleChanged(const std::string&, const std::string&) {
    summary_.Touch();
    update();
}

void TerminalView::RunEnded() {
    summary_.Ended();
    update(true);
}

const std::string& TerminalView::Line() const {
    line_ = TerminalLine(summary_.Figures());
    return line_;
}

void TerminalView::update(bool final) {
    const std::int64_t now = summary_.Now();
    const std::int64_t pause = mode_ == Mode::InPlace ? kRedrawMs : kLogLineMs;
    // Events come by the thousand a second; the line is made only when it is drawn.
    if (!final && drawnMs_ >= 0 && now - drawnMs_ < pause) return;
    drawnMs_ = now;
    line_ = TerminalLine(summary_.Figures());
    if (mode_ == Mode::Periodic) {
        out_ << line_ << std::endl;
        return;
    }
    // Blanks over the rest of a longer previous line, then back to its start.
    const std::string padding(drawn_.size() > line_.size() ? drawn_.size() - line_.size() : 0, ' ');
    out_ << '\r' << line_ << padding << (final ? "\n" : "") << std::flush;
    drawn_ = final ? std::string() : line_;
}

}  // namespace tramel
