#pragma once
// Passes every report on to the view that shows the connections and keeps the run's figures from the
// same reports, for whoever shows the whole run beside them.
#include "engine/RunSummary.h"
#include "engine/SchedulerView.h"

namespace tramel {

class SummarisingView : public SchedulerView {
public:
    SummarisingView(SchedulerView& next, const WorkLists& lists, RunSummary::Clock clock);

    RunSummary& Summary() { return summary_; }

    void SlotStarted(int slot, const std::string& label, const std::string& caption) override;
    void SlotStatus(int slot, const std::string& text) override;
    void ProgressChanged(int slot, const ProgressTexts& texts) override;
    void BytesReceived(int slot, std::int64_t received) override;
    void StatePictureChanged(int slot, StatePicture picture) override;
    void SlotFreed(int slot) override;
    void TitleChanged(const std::string& status, const std::string& title) override;
    void RunStarted() override;
    void RunEnded() override;

private:
    SchedulerView& next_;
    RunSummary summary_;
};

}  // namespace tramel
