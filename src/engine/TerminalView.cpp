#include "engine/TerminalView.h"

#include <chrono>
#include <ostream>

#include "engine/DisplayFormat.h"
#include "engine/WorkLists.h"

namespace tramel {

namespace {

// A terminal shows every change, but not more often than the eye can follow; a log gets a line at
// this pace.
constexpr std::int64_t kRedrawMs = 100;
constexpr std::int64_t kLogLineMs = 5000;

}  // namespace

TerminalView::TerminalView(std::ostream& out, const WorkLists& lists, Mode mode, Clock clock)
    : out_(out), lists_(lists), mode_(mode), clock_(std::move(clock)) {}

std::int64_t TerminalView::SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TerminalView::SlotStarted(int slot, const std::string&, const std::string&) {
    if (startMs_ < 0) startMs_ = clock_();
    running_[slot] = 0;
    update();
}

void TerminalView::BytesReceived(int slot, std::int64_t received) {
    running_[slot] = received;
    update();
}

void TerminalView::SlotFreed(int slot) {
    if (const auto it = running_.find(slot); it != running_.end()) {
        doneBytes_ += it->second;
        running_.erase(it);
    }
    update();
}

void TerminalView::TitleChanged(const std::string&, const std::string&) {
    update();
}

void TerminalView::RunEnded() {
    update(true);
}

std::string TerminalView::compose(std::int64_t now) const {
    std::int64_t bytes = doneBytes_;
    for (const auto& [slot, received] : running_) bytes += received;
    const std::int64_t elapsed = startMs_ < 0 ? 0 : now - startMs_;
    const std::int64_t rate = elapsed > 0 ? bytes * 1000 / elapsed : 0;
    return std::to_string(lists_.FinishedCount()) + "/" + std::to_string(lists_.WorkCount()) + " files  " +
           shortInttostr(bytes) + "B  " + shortInttostr(rate) + "B/s  " + std::to_string(running_.size()) +
           (running_.size() == 1 ? " connection" : " connections");
}

const std::string& TerminalView::Line() const {
    line_ = compose(eventMs_);
    return line_;
}

void TerminalView::update(bool final) {
    const std::int64_t now = eventMs_ = clock_();
    const std::int64_t pause = mode_ == Mode::InPlace ? kRedrawMs : kLogLineMs;
    // Events come by the thousand a second; the line is made only when it is drawn.
    if (!final && drawnMs_ >= 0 && now - drawnMs_ < pause) return;
    drawnMs_ = now;
    line_ = compose(now);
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
