#pragma once
// Transfers that failed and wait for their retry. A waiting retry holds no connection; its owner is woken
// when the next one's time has come, and takes it when it has a connection for it. A retry is the record
// of its transfer, which carries the link table of its page along.
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "engine/TDownload.h"

namespace tramel {

class WaitingRetries {
public:
    // `wake` is called when a retry becomes due.
    explicit WaitingRetries(std::function<void()> wake);

    void Add(TDownload retry, std::chrono::milliseconds wait);
    // The retry that became due first, taken out; none while none is due.
    std::optional<TDownload> TakeDue();
    // Every retry, due or not, taken out.
    std::vector<TDownload> TakeAll();
    // Copies of every retry, left waiting.
    std::vector<TDownload> All() const;
    bool empty() const { return waiting_.empty(); }
    int size() const { return static_cast<int>(waiting_.size()); }

private:
    using Clock = std::chrono::steady_clock;
    struct Waiting {
        Clock::time_point due;
        TDownload retry;
    };
    void arm();

    std::vector<Waiting> waiting_;
    QTimer timer_;  // fires when the next retry still to come is due
};

}  // namespace tramel
