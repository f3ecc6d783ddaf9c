#pragma once
// The bandwidth limit of the whole run as a budget of bytes that fills at the limit's rate. Every piece a
// transfer receives is paid from it; a piece that finds it empty waits (its transfer is paused) until it
// has filled again. The rate is given with every question, so a new limit takes effect at once.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tramel {

class ReceiveBudget {
public:
    using Clock = std::chrono::steady_clock;

    // Whether `bytes` may be received at `now` under `bytesPerSecond` (0 or less: no limit); they are paid
    // when they may. A piece may overdraw the budget, and the pieces after it wait until that is paid back:
    // a limit below the size of one piece still holds on average.
    bool Take(std::size_t bytes, std::int64_t bytesPerSecond, Clock::time_point now);
    // Whether a piece may come at `now`.
    bool Open(std::int64_t bytesPerSecond, Clock::time_point now);

private:
    void Refill(std::int64_t bytesPerSecond, Clock::time_point now);

    double balance_ = 0;  // bytes that may still come; below 0 an overdraft
    std::optional<Clock::time_point> filled_;
};

}  // namespace tramel
