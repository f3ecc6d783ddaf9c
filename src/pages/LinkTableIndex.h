#pragma once
// Hash indexes beside a link table while link extraction extends it, so that a page of 20,000 links
// costs about ten times a page of 2,000 instead of a hundred times. Every answer is the one a walk
// through the lists from the first entry would give. The table is changed only through this class
// while an index is alive, so the two never disagree.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pages/LinkTable.h"

namespace tramel {

class LinkTableIndex {
public:
    explicit LinkTableIndex(LinkTable& table);

    bool hasPageText(std::string_view text) const;
    // The first entry whose `pagelinks` item is "Z" and whose `loadinglinks` item is `a` or `b`.
    std::optional<size_t> firstNoTextLoading(std::string_view a, std::string_view b) const;
    // The first entry at `from` or later whose `savelinks` item is `text`.
    std::optional<size_t> firstSaveFrom(std::string_view text, size_t from) const;
    bool hasSave(std::string_view text) const;

    void add(std::string page, std::string loading, std::string save);
    // Gives entry `i`, which stands for no text yet, the page text `text`.
    void setPageText(size_t i, std::string text);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using Map = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

    void indexEntry(size_t i);

    LinkTable& table_;
    Map<size_t> pageCounts_;                 // how many entries carry each page text
    Map<std::deque<size_t>> noTextLoading_;  // entries standing for no text, by loading link, in order
    Map<std::vector<size_t>> saves_;         // entries by local path, in order
};

}  // namespace tramel
