#pragma once
// What becomes of a received page while no link follower takes it: it is saved as it arrived.
#include <string>

#include "engine/TDownload.h"

namespace tramel {

// Writes `bytes` to `download.target` (directories created); false when that fails.
bool SavePageAsArrived(const TDownload& download, const std::string& bytes);

}  // namespace tramel
