#pragma once
// Doubles for what the engine reports upwards: a view that records what it is shown and run-end actions
// that count what they are asked to do.
#include <map>
#include <string>
#include <vector>

#include "engine/RunEndActions.h"
#include "engine/SchedulerView.h"

namespace tramel::test {

struct RecordingView : SchedulerView {
    std::vector<int> started;  // slots in start order
    std::vector<std::string> labels;
    std::map<int, std::vector<StatePicture>> pictures;  // by slot, in order
    std::vector<StatePicture> allPictures;
    int freed = 0, runsStarted = 0, runsEnded = 0;
    std::string status, title;
    std::int64_t received = 0;  // by the transfer that reported last
    void BytesReceived(int, std::int64_t bytes) override { received = bytes; }
    void SlotStarted(int slot, const std::string& label, const std::string&) override {
        started.push_back(slot);
        labels.push_back(label);
    }
    void StatePictureChanged(int slot, StatePicture picture) override {
        pictures[slot].push_back(picture);
        allPictures.push_back(picture);
    }
    void SlotFreed(int) override { ++freed; }
    void TitleChanged(const std::string& statusText, const std::string& titleText) override {
        status = statusText;
        title = titleText;
    }
    void RunStarted() override { ++runsStarted; }
    void RunEnded() override { ++runsEnded; }
};

struct RecordingRunEnd : RunEndActions {
    int beeps = 0, cleanUps = 0, reports = 0, closes = 0;
    bool autoClose = false;
    void Beep() override { ++beeps; }
    void CleanUp() override { ++cleanUps; }
    void ShowReport() override { ++reports; }
    bool AutoCloseChecked() const override { return autoClose; }
    void CloseMainWindow() override { ++closes; }
};

}  // namespace tramel::test
