#include "platform/net/ReceiveBudget.h"

#include <algorithm>

namespace tramel {
namespace {

// What the budget holds at most: a tenth of a second's worth, so that transfers that were quiet for a
// while cannot then burst past the limit.
constexpr double kFullSeconds = 0.1;

}  // namespace

bool ReceiveBudget::Take(std::size_t bytes, std::int64_t bytesPerSecond, Clock::time_point now) {
    if (!Open(bytesPerSecond, now)) return false;
    if (bytesPerSecond > 0) balance_ -= static_cast<double>(bytes);
    return true;
}

bool ReceiveBudget::Open(std::int64_t bytesPerSecond, Clock::time_point now) {
    if (bytesPerSecond <= 0) return true;
    Refill(bytesPerSecond, now);
    return balance_ > 0;
}

void ReceiveBudget::Refill(std::int64_t bytesPerSecond, Clock::time_point now) {
    const double rate = static_cast<double>(bytesPerSecond);
    const double full = std::max(1.0, rate * kFullSeconds);
    if (!filled_) {
        balance_ = full;
    } else {
        const double seconds = std::chrono::duration<double>(now - *filled_).count();
        balance_ = std::min(full, balance_ + rate * std::max(0.0, seconds));
    }
    filled_ = now;
}

}  // namespace tramel
