/*
 * Keeps lookups by page text, loading address and save path in step with the link table. Entries
 * without a page text wait under their loading address until setPageText gives them one and moves
 * them to the text lookup. Changes to the table must go through add and setPageText, or the
 * lookups go stale.
 */
#include "pages/links/LinkTableIndex.h"

#include <algorithm>

namespace tramel {

LinkTableIndex::LinkTableIndex(LinkTable& table)
    : table_(table), pageTexts_(table.pagelinks), saves_(table.savelinks) {
    for (size_t i = 0; i < table_.pagelinks.size(); ++i) indexEntry(i);
}

void LinkTableIndex::indexEntry(size_t i) {
    if (StandsForNoText(table_, i)) {
        noTextLoading_[table_.loadinglinks[i]].push_back(i);
    } else {
        pageTexts_.add(i);
    }
    saves_.add(i);
}

bool LinkTableIndex::hasPageText(std::string_view text) const {
    return pageTexts_.first(text) != TextChains::kEnd;
}

std::optional<size_t> LinkTableIndex::firstNoTextLoading(std::string_view a, std::string_view b) const {
    std::optional<size_t> first;
    for (std::string_view key : {a, b}) {
        auto it = noTextLoading_.find(key);
        if (it == noTextLoading_.end() || it->second.empty()) continue;
        // Indices are appended in ascending order, so the front is the smallest under its key.
        if (!first || it->second.front() < *first) first = it->second.front();
    }
    return first;
}

std::optional<size_t> LinkTableIndex::firstSaveFrom(std::string_view text, size_t from) const {
    const uint32_t position = saves_.firstFrom(text, from);
    if (position == TextChains::kEnd) return std::nullopt;
    return position;
}

void LinkTableIndex::add(std::string page, std::string loading, std::string save) {
    const size_t i = table_.pagelinks.size();
    // Must precede indexEntry, which would otherwise file the link as one without text.
    if (page == kNoText) table_.textsLikeNoText.push_back(i);  // the page's own link "Z"
    AddLink(table_, std::move(page), std::move(loading), std::move(save));
    indexEntry(i);
}

void LinkTableIndex::setPageText(size_t i, std::string text) {
    // Entry i must still be waiting here, as one from firstNoTextLoading is; erasing a missing one
    // is undefined.
    auto& waiting = noTextLoading_[table_.loadinglinks[i]];
    waiting.erase(std::find(waiting.begin(), waiting.end(), i));
    // Later indices may be listed already, so a sorted insert keeps the binary search valid.
    if (text == kNoText) {
        auto& texts = table_.textsLikeNoText;
        texts.insert(std::lower_bound(texts.begin(), texts.end(), i), i);
    }
    table_.pagelinks[i] = std::move(text);
    pageTexts_.add(i);
}

}  // namespace tramel
