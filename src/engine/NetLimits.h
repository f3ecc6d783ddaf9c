#pragma once
// The network limits of the configuration as the clients take them, and the largest page the link
// follower is given.
#include <cstdint>

#include "platform/net/TransferLimits.h"

namespace tramel {

struct TConfiguration;

// For a document: the configured waits and the document size cap.
TransferLimits DocumentLimits(const TConfiguration& config);
// For an FTP listing, which becomes a page held whole in memory: the same waits, the page size cap.
TransferLimits ListingLimits(const TConfiguration& config);
// Pages up to this size are followed; a larger one is saved as it came.
std::uint64_t PageLimit(const TConfiguration& config);

}  // namespace tramel
