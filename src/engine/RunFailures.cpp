/*
 * Gives out the collected failures in the order they were added, as entries or as text.
 */
#include "engine/RunFailures.h"

namespace tramel {

std::vector<TLinkEntry> RunFailures::TakeEntries() {
    std::vector<TLinkEntry> entries;
    for (GivenUpTransfer& failure : failures_) entries.push_back(std::move(failure.entry));
    // The entries were moved from, so their failures must not stay listed.
    failures_.clear();
    return entries;
}

std::string RunFailures::Addresses() const {
    std::string lines;
    for (const GivenUpTransfer& failure : failures_) lines += failure.address + "\n";
    return lines;
}

}  // namespace tramel
