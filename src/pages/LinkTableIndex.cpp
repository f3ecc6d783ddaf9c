#include "pages/LinkTableIndex.h"

#include <algorithm>

namespace tramel {

LinkTableIndex::LinkTableIndex(LinkTable& table)
    : table_(table), pageTexts_(table.pagelinks), saves_(table.savelinks) {
    for (size_t i = 0; i < table_.pagelinks.size(); ++i) indexEntry(i);
}

void LinkTableIndex::indexEntry(size_t i) {
    if (table_.pagelinks[i] == kNoText) {
        ++noTextCount_;
        noTextLoading_[table_.loadinglinks[i]].push_back(i);
    } else {
        pageTexts_.add(i);
    }
    saves_.add(i);
}

bool LinkTableIndex::hasPageText(std::string_view text) const {
    if (text == kNoText) return noTextCount_ > 0;
    return pageTexts_.first(text) != TextChains::kEnd;
}

std::optional<size_t> LinkTableIndex::firstNoTextLoading(std::string_view a, std::string_view b) const {
    std::optional<size_t> first;
    for (std::string_view key : {a, b}) {
        auto it = noTextLoading_.find(std::string(key));
        if (it == noTextLoading_.end() || it->second.empty()) continue;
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
    AddLink(table_, std::move(page), std::move(loading), std::move(save));
    indexEntry(table_.pagelinks.size() - 1);
}

void LinkTableIndex::setPageText(size_t i, std::string text) {
    if (text == kNoText) return;  // nothing changes
    auto& waiting = noTextLoading_[table_.loadinglinks[i]];
    waiting.erase(std::find(waiting.begin(), waiting.end(), i));
    --noTextCount_;
    table_.pagelinks[i] = std::move(text);
    pageTexts_.add(i);
}

}  // namespace tramel
