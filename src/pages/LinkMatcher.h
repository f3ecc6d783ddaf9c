#pragma once
// Finds, in one piece of a page, the table entries whose link text stands there between the
// delimiters page rewriting looks for, in one pass over the piece for all entries together.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pages/LinkTable.h"

namespace tramel {

class LinkMatcher {
public:
    // Knows the entries that stand for a text of the page (not "Z", not empty). The table must outlive
    // the matcher and keep those texts unchanged.
    explicit LinkMatcher(const LinkTable& table);

    // The entries at `from` or later whose text occurs in `piece` right after a quote, blank or "=" and
    // right before a quote, blank, tab, "#" or ">", in table order. May name a few entries whose
    // delimiters do not pair up as a rewriting form; never misses one that does.
    std::vector<size_t> entriesIn(std::string_view piece, size_t from);

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    // An open-addressing table from text hash to the first entry with that hash: big pages have tens
    // of thousands of texts, and most probes are misses that should cost one cache line.
    uint32_t firstWithHash(std::uint64_t hash) const;
    void addEntry(std::uint64_t hash, uint32_t entry);

    const LinkTable& table_;
    std::vector<std::uint64_t> slotHash_;
    std::vector<uint32_t> slotEntry_;     // kNone: empty slot
    std::vector<uint32_t> nextSameHash_;  // by entry: the next entry with the same text hash
    std::vector<bool> lengthUsed_;        // by text length
    std::vector<std::uint64_t> powers_;
    std::vector<std::uint64_t> prefix_;  // scratch: prefix hashes of the current piece
    std::vector<size_t> closers_;        // scratch: closing delimiter positions of the current piece
};

}  // namespace tramel
