#include "pages/LinkTableIndex.h"

#include <algorithm>

namespace tramel {

LinkTableIndex::LinkTableIndex(LinkTable& table) : table_(table) {
    for (size_t i = 0; i < table_.pagelinks.size(); ++i) indexEntry(i);
}

void LinkTableIndex::indexEntry(size_t i) {
    ++pageCounts_[table_.pagelinks[i]];
    if (table_.pagelinks[i] == kNoText) noTextLoading_[table_.loadinglinks[i]].push_back(i);
    saves_[table_.savelinks[i]].push_back(i);
}

bool LinkTableIndex::hasPageText(std::string_view text) const {
    auto it = pageCounts_.find(text);
    return it != pageCounts_.end() && it->second > 0;
}

std::optional<size_t> LinkTableIndex::firstNoTextLoading(std::string_view a, std::string_view b) const {
    std::optional<size_t> first;
    for (std::string_view key : {a, b}) {
        auto it = noTextLoading_.find(key);
        if (it == noTextLoading_.end() || it->second.empty()) continue;
        if (!first || it->second.front() < *first) first = it->second.front();
    }
    return first;
}

std::optional<size_t> LinkTableIndex::firstSaveFrom(std::string_view text, size_t from) const {
    auto it = saves_.find(text);
    if (it == saves_.end()) return std::nullopt;
    auto pos = std::lower_bound(it->second.begin(), it->second.end(), from);
    if (pos == it->second.end()) return std::nullopt;
    return *pos;
}

bool LinkTableIndex::hasSave(std::string_view text) const {
    auto it = saves_.find(text);
    return it != saves_.end() && !it->second.empty();
}

void LinkTableIndex::add(std::string page, std::string loading, std::string save) {
    AddLink(table_, std::move(page), std::move(loading), std::move(save));
    indexEntry(table_.pagelinks.size() - 1);
}

void LinkTableIndex::setPageText(size_t i, std::string text) {
    if (text == kNoText) return;  // nothing changes
    auto& waiting = noTextLoading_[table_.loadinglinks[i]];
    waiting.erase(std::find(waiting.begin(), waiting.end(), i));
    --pageCounts_[table_.pagelinks[i]];
    table_.pagelinks[i] = std::move(text);
    ++pageCounts_[table_.pagelinks[i]];
}

}  // namespace tramel
