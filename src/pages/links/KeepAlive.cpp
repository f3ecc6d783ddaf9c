#include "pages/links/KeepAlive.h"

#include <utility>

namespace tramel {

KeepAlive AtMostEvery(std::chrono::milliseconds every, KeepAlive work, KeepAliveClock now) {
    const auto made = now();
    return [every, work = std::move(work), now = std::move(now), last = made]() mutable {
        if (now() - last < every) return;
        work();
        // Counted from the end of the pass: the page gets its share of time however long passes take.
        last = now();
    };
}

}  // namespace tramel
