/*
 * Translates configured waits and sizes into client limits, with one kB conversion behind both
 * size caps.
 */
#include "engine/NetLimits.h"

#include <algorithm>

#include "config/Configuration.h"

namespace tramel {
namespace {

// Sizes are set in kB; a cap below 1 kB would refuse every document.
std::uint64_t BytesOfKB(int kb) {
    // Widened before multiplying, so 4194304 kB gives 4294967296 bytes instead of overflowing int;
    // 0 or -5 gives 1024.
    return std::uint64_t(std::max(kb, 1)) * 1024;
}

}  // namespace

TransferLimits DocumentLimits(const TConfiguration& config) {
    TransferLimits limits;
    limits.connectTimeout = std::chrono::seconds(config.ConnectTimeout);
    limits.lowSpeedBytes = config.LowSpeedLimit;
    limits.lowSpeedTime = std::chrono::seconds(config.LowSpeedTime);
    limits.responseTimeout = std::chrono::seconds(config.FTPResponseTimeout);
    limits.maxBytes = BytesOfKB(config.MaxDocumentKB);
    return limits;
}

TransferLimits ListingLimits(const TConfiguration& config) {
    TransferLimits limits = DocumentLimits(config);
    // Replaces the document cap only; the waits stay those of DocumentLimits.
    limits.maxBytes = PageLimit(config);
    return limits;
}

std::uint64_t PageLimit(const TConfiguration& config) {
    return BytesOfKB(config.MaxPageKB);
}

}  // namespace tramel
