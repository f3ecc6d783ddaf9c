#pragma once
// Indexes beside a link table while link extraction extends it, so that a page of 20,000 links costs
// about ten times a page of 2,000 instead of a hundred times. Every answer is the one a walk through
// the lists from the first entry would give. The table is changed only through this class while an
// index is alive, so the two never disagree.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pages/links/LinkTable.h"
#include "pages/links/TextChains.h"

namespace tramel {

class LinkTableIndex {
public:
    explicit LinkTableIndex(LinkTable& table);

    bool hasPageText(std::string_view text) const;
    // The first entry whose `pagelinks` item is "Z" and whose `loadinglinks` item is `a` or `b`.
    std::optional<size_t> firstNoTextLoading(std::string_view a, std::string_view b) const;
    // The first entry at `from` or later whose `savelinks` item is `text`.
    std::optional<size_t> firstSaveFrom(std::string_view text, size_t from) const;
    bool hasSave(std::string_view text) const { return saves_.first(text) != TextChains::kEnd; }

    void add(std::string page, std::string loading, std::string save);
    // Gives entry `i`, which stands for no text yet, the page text `text` (which may read "Z").
    void setPageText(size_t i, std::string text);

private:
    void indexEntry(size_t i);

    LinkTable& table_;
    TextChains pageTexts_;  // entries that stand for a text of the page
    // Looked up by a view of the text, without making a string of it.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Entries that stand for no text, by loading link, in order. Only inherited entries are such, a few
    // hundred at most, so a plain map serves; each link has one or two, so a vector, not a deque (which
    // allocates a block of 512 bytes as it is made, for every page processed).
    std::unordered_map<std::string, std::vector<size_t>, TextHash, std::equal_to<>> noTextLoading_;
    TextChains saves_;
};

}  // namespace tramel
