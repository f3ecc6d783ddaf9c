#pragma once
#include <functional>

namespace tramel {

// Called now and then during long work on a page so that the window stays responsive; may be empty.
using KeepAlive = std::function<void()>;

}  // namespace tramel
