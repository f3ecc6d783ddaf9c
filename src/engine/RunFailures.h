#pragma once
// The transfers of this run that were given up, with their reasons as the diagnostic log words them
// and their entries, so that the user can see them in one place and queue them again.
#include <string>
#include <vector>

#include "engine/LinkEntry.h"

namespace tramel {

struct GivenUpTransfer {
    std::string address;  // without its login
    std::string reason;
    TLinkEntry entry;
};

class RunFailures {
public:
    void Add(GivenUpTransfer failure) { failures_.push_back(std::move(failure)); }
    void Clear() { failures_.clear(); }
    const std::vector<GivenUpTransfer>& All() const { return failures_; }
    int Count() const { return static_cast<int>(failures_.size()); }
    // The entries, first given up first; the list is empty afterwards.
    std::vector<TLinkEntry> TakeEntries();
    // The addresses one a line, as they go to the clipboard.
    std::string Addresses() const;

private:
    std::vector<GivenUpTransfer> failures_;
};

}  // namespace tramel
