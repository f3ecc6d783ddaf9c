#pragma once
// Finds, in one piece of a page, the table entries whose link text stands there between the
// delimiters page rewriting looks for, in one pass over the piece for all entries together.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/links/LinkTable.h"
#include "pages/links/TextChains.h"

namespace tramel {

// A text of an entry standing between two delimiters of a piece: where its opening and its closing
// delimiter stand.
struct LinkOccurrence {
    size_t entry, open, close;
    auto operator<=>(const LinkOccurrence&) const = default;
};

class LinkMatcher {
public:
    // Knows the entries that stand for a text of the page (not "Z", not empty). The table must outlive
    // the matcher and keep those texts unchanged.
    explicit LinkMatcher(const LinkTable& table);

    bool empty() const { return lengths_.empty(); }
    size_t longest() const { return empty() ? 0 : lengths_.back(); }
    // The first entry whose text is `text`, wherever it stands.
    std::optional<size_t> entryOf(std::string_view text) const {
        const uint32_t entry = texts_.first(text);
        return entry == TextChains::kEnd ? std::nullopt : std::optional<size_t>(entry);
    }

    // The places in `piece` where the text of an entry at `from` or later stands right after a quote,
    // blank or "=" and right before a quote, blank, tab, "#" or ">", ordered by entry and then by
    // place. May name a few whose delimiters do not pair up as a rewriting form; never misses one that
    // does.
    std::vector<LinkOccurrence> occurrencesIn(std::string_view piece, size_t from);

private:
    void addAt(std::string_view piece, size_t open, size_t close, size_t from,
               std::vector<LinkOccurrence>& found) const;

    TextChains texts_;              // entries by their text
    std::vector<bool> lengthUsed_;  // by text length
    std::vector<size_t> lengths_;   // the lengths used, ascending
    std::vector<std::uint64_t> powers_;
    std::vector<std::uint64_t> prefix_;  // scratch: prefix hashes of the current piece
    std::vector<size_t> closers_;        // scratch: closing delimiter positions of the current piece
};

}  // namespace tramel
