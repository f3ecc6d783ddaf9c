#include "engine/SummarisingView.h"

namespace tramel {

SummarisingView::SummarisingView(SchedulerView& next, const WorkLists& lists, RunSummary::Clock clock)
    : next_(next), summary_(lists, std::move(clock)) {}

void SummarisingView::SlotStarted(int slot, const std::string& label, const std::string& caption) {
    summary_.Started(slot);
    next_.SlotStarted(slot, label, caption);
}

void SummarisingView::SlotStatus(int slot, const std::string& text) {
    next_.SlotStatus(slot, text);
}

void SummarisingView::ProgressChanged(int slot, const ProgressTexts& texts) {
    next_.ProgressChanged(slot, texts);
}

void SummarisingView::BytesReceived(int slot, std::int64_t received) {
    summary_.Received(slot, received);
    next_.BytesReceived(slot, received);
}

void SummarisingView::StatePictureChanged(int slot, StatePicture picture) {
    next_.StatePictureChanged(slot, picture);
}

void SummarisingView::SlotFreed(int slot) {
    summary_.Freed(slot);
    next_.SlotFreed(slot);
}

void SummarisingView::TitleChanged(const std::string& status, const std::string& title) {
    summary_.Touch();
    next_.TitleChanged(status, title);
}

void SummarisingView::RunStarted() {
    next_.RunStarted();
}

void SummarisingView::RunEnded() {
    summary_.Ended();
    next_.RunEnded();
}

}  // namespace tramel
