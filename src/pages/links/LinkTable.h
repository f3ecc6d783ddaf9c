#pragma once
// The link table of one page: three parallel lists, index i of each describing one link. It drives
// the rewriting of the page and the following of its links, and travels inside the work-list entries
// of the page's children (field 10), so it is the entry's own table type, kept in filling order:
//   pagelinks     the link as written in the page, without its fragment
//   loadinglinks  the absolute URL, maybe behind a mark letter ("o": placeholder, "k": inline frame)
//   savelinks     the local path relative to the page's directory, "/" separated
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/LinkEntry.h"

namespace tramel {

using LinkTable = EntryLinkTable;

// In `pagelinks`: the entry stands for no text of this page (inherited entries, each page's own
// entry). In `savelinks`: nothing is saved for the link, it is rewritten to its absolute address.
inline constexpr std::string_view kNoText = "Z";

// Whether entry `i` stands for no text of this page (and is not a link written "Z").
inline bool StandsForNoText(const LinkTable& table, size_t i) {
    return table.pagelinks[i] == kNoText &&
           !std::binary_search(table.textsLikeNoText.begin(), table.textsLikeNoText.end(), i);
}

inline void AddLink(LinkTable& table, std::string page, std::string loading, std::string save) {
    table.pagelinks.push_back(std::move(page));
    table.loadinglinks.push_back(std::move(loading));
    table.savelinks.push_back(std::move(save));
}

}  // namespace tramel
