#include "pages/LinkMatcher.h"

#include <algorithm>

namespace tramel {
namespace {

constexpr std::uint64_t kBase = 1099511628211ULL;

bool IsOpener(char c) {
    return c == '"' || c == ' ' || c == '=' || c == '\'';
}
bool IsCloser(char c) {
    return c == '"' || c == ' ' || c == '#' || c == '>' || c == '\'' || c == '\t';
}

std::uint64_t HashOf(std::string_view text) {
    std::uint64_t h = 0;
    for (unsigned char c : text) h = h * kBase + c + 1;
    return h;
}

}  // namespace

LinkMatcher::LinkMatcher(const LinkTable& table) : table_(table) {
    size_t longest = 0;
    for (size_t i = 0; i < table.pagelinks.size(); ++i) {
        const std::string& text = table.pagelinks[i];
        if (text.empty() || text == kNoText) continue;
        byHash_[HashOf(text)].push_back(i);
        longest = std::max(longest, text.size());
    }
    lengthUsed_.assign(longest + 1, false);
    for (const auto& [hash, entries] : byHash_) lengthUsed_[table.pagelinks[entries.front()].size()] = true;
    powers_.assign(longest + 1, 1);
    for (size_t i = 1; i <= longest; ++i) powers_[i] = powers_[i - 1] * kBase;
}

std::vector<size_t> LinkMatcher::entriesIn(std::string_view piece, size_t from) {
    std::vector<size_t> found;
    if (byHash_.empty()) return found;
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
            auto hit = byHash_.find(hash);
            if (hit == byHash_.end()) continue;
            for (size_t entry : hit->second)
                if (entry >= from && table_.pagelinks[entry] == piece.substr(open + 1, length))
                    found.push_back(entry);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace tramel
