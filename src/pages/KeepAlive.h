#pragma once
#include <chrono>
#include <functional>

namespace tramel {

// Called now and then during long work on a page so that the window stays responsive; may be empty.
using KeepAlive = std::function<void()>;

// Calls a keep-alive at most every few tenths of a second of work, looking at the clock only every few
// dozen steps: each call runs the event loop, whose cost would otherwise dwarf the work on small pages.
class KeepAlivePacer {
public:
    explicit KeepAlivePacer(const KeepAlive& keepAlive) : keepAlive_(keepAlive), last_(Clock::now()) {}
    void tick() {
        if (!keepAlive_ || ++count_ % 64 != 0 || Clock::now() - last_ <= kEvery) return;
        keepAlive_();
        last_ = Clock::now();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kEvery = std::chrono::milliseconds(600);
    const KeepAlive& keepAlive_;
    Clock::time_point last_;
    unsigned count_ = 0;
};

}  // namespace tramel
