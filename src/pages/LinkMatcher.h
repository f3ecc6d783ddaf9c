#pragma once
// Finds, in one piece of a page, the table entries whose link text stands there between the
// delimiters page rewriting looks for, in one pass over the piece for all entries together.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pages/LinkTable.h"
#include "pages/TextChains.h"

namespace tramel {

class LinkMatcher {
public:
    // Knows the entries that stand for a text of the page (not "Z", not empty). The table must outlive
    // the matcher and keep those texts unchanged.
    explicit LinkMatcher(const LinkTable& table);

    bool empty() const { return lengthUsed_.empty(); }

    // The entries at `from` or later whose text occurs in `piece` right after a quote, blank or "=" and
    // right before a quote, blank, tab, "#" or ">", in table order. May name a few entries whose
    // delimiters do not pair up as a rewriting form; never misses one that does.
    std::vector<size_t> entriesIn(std::string_view piece, size_t from);

private:
    TextChains texts_;              // entries by their text
    std::vector<bool> lengthUsed_;  // by text length
    std::vector<std::uint64_t> powers_;
    std::vector<std::uint64_t> prefix_;  // scratch: prefix hashes of the current piece
    std::vector<size_t> closers_;        // scratch: closing delimiter positions of the current piece
};

}  // namespace tramel
