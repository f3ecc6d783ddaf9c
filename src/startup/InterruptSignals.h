#pragma once
// SIGINT and SIGTERM as events of the event loop: the handler only writes the signal's number into a
// pipe, and the loop reads it and calls back, so the callback may do anything the program does.
// While an object lives the two signals no longer end the program; afterwards they do again.
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tramel {

class InterruptSignals {
public:
    explicit InterruptSignals(std::function<void(int signal)> onSignal);
    ~InterruptSignals();
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;

private:
    void readPipe();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tramel
