#pragma once
// The small window in which the run's bandwidth limit is set while the run goes on.
#include <functional>

#include "ui/windows/OneQuestionDialog.h"

class QSpinBox;

namespace tramel {

class BandwidthDialog : public OneQuestionDialog {
    Q_OBJECT
public:
    explicit BandwidthDialog(QWidget* parent);

    // Opens the window showing `kBps` (0: no limit); it does not wait for the answer.
    void Ask(int kBps, char lang);
    // The limit confirmed, in kB a second (0: none).
    void OnLimit(std::function<void(int kBps)> handler) { onLimit_ = std::move(handler); }

private:
    QSpinBox* field_ = nullptr;
    std::function<void(int)> onLimit_;
};

}  // namespace tramel
