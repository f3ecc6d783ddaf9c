#pragma once
#include <chrono>
#include <functional>

namespace tramel {

// Called now and then during long work on a page so that the window stays responsive; may be empty.
using KeepAlive = std::function<void()>;

using KeepAliveClock = std::function<std::chrono::steady_clock::time_point()>;

// `work` run when `every` has passed since it last ended (or since it was made). Page work asks to stay alive
// every 50 tags, and a pass of the event loop costs about as much as the work on those tags: on a run of
// small pages, passes made from inside the pages would cost more than the pages themselves.
KeepAlive AtMostEvery(std::chrono::milliseconds every, KeepAlive work,
                      KeepAliveClock now = std::chrono::steady_clock::now);

}  // namespace tramel
