#include "pages/LinkMatcher.h"

#include <algorithm>

namespace tramel {
namespace {

constexpr std::uint64_t kBase = TextChains::kHashBase;

bool IsOpener(char c) {
    return c == '"' || c == ' ' || c == '=' || c == '\'';
}
bool IsCloser(char c) {
    return c == '"' || c == ' ' || c == '#' || c == '>' || c == '\'' || c == '\t';
}

}  // namespace

LinkMatcher::LinkMatcher(const LinkTable& table) : texts_(table.pagelinks) {
    size_t longest = 0;
    for (size_t i = 0; i < table.pagelinks.size(); ++i) {
        const std::string& text = table.pagelinks[i];
        if (text.empty() || StandsForNoText(table, i)) continue;
        texts_.add(i);
        if (text.size() >= lengthUsed_.size()) lengthUsed_.resize(text.size() + 1, false);
        lengthUsed_[text.size()] = true;
        longest = std::max(longest, text.size());
    }
    powers_.assign(longest + 1, 1);
    for (size_t i = 1; i <= longest; ++i) powers_[i] = powers_[i - 1] * kBase;
}

std::vector<size_t> LinkMatcher::entriesIn(std::string_view piece, size_t from) {
    std::vector<size_t> found;
    if (empty()) return found;
    const size_t longest = lengthUsed_.size() - 1;
    prefix_.assign(piece.size() + 1, 0);
    closers_.clear();
    for (size_t i = 0; i < piece.size(); ++i) {
        prefix_[i + 1] = prefix_[i] * kBase + static_cast<unsigned char>(piece[i]) + 1;
        if (IsCloser(piece[i])) closers_.push_back(i);
    }
    auto closer = closers_.begin();
    for (size_t open = 0; open < piece.size(); ++open) {
        if (!IsOpener(piece[open])) continue;
        while (closer != closers_.end() && *closer <= open + 1) ++closer;  // texts are never empty
        for (auto q = closer; q != closers_.end() && *q - open - 1 <= longest; ++q) {
            const size_t length = *q - open - 1;
            if (!lengthUsed_[length]) continue;
            const std::uint64_t hash = prefix_[*q] - prefix_[open + 1] * powers_[length];
            for (uint32_t entry = texts_.first(piece.substr(open + 1, length), hash);
                 entry != TextChains::kEnd; entry = texts_.next(entry))
                if (entry >= from) found.push_back(entry);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace tramel
