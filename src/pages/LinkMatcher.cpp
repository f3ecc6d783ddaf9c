#include "pages/LinkMatcher.h"

#include <algorithm>
#include <bit>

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

// Spreads the bits of a polynomial hash so that its low bits can pick a slot.
size_t SlotOf(std::uint64_t hash, size_t mask) {
    return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

bool Usable(const std::string& text) {
    return !text.empty() && text != kNoText;
}

}  // namespace

LinkMatcher::LinkMatcher(const LinkTable& table) : table_(table) {
    const auto& texts = table.pagelinks;
    size_t usable = 0, longest = 0;
    for (const std::string& text : texts) {
        if (!Usable(text)) continue;
        ++usable;
        longest = std::max(longest, text.size());
    }
    if (usable == 0) return;
    const size_t slots = std::bit_ceil(usable * 4);
    slotHash_.assign(slots, 0);
    slotEntry_.assign(slots, kNone);
    nextSameHash_.assign(texts.size(), kNone);
    lengthUsed_.assign(longest + 1, false);
    // Filled from the last entry to the first, so each chain lists its entries in table order.
    for (size_t i = texts.size(); i-- > 0;) {
        if (!Usable(texts[i])) continue;
        addEntry(HashOf(texts[i]), static_cast<uint32_t>(i));
        lengthUsed_[texts[i].size()] = true;
    }
    powers_.assign(longest + 1, 1);
    for (size_t i = 1; i <= longest; ++i) powers_[i] = powers_[i - 1] * kBase;
}

void LinkMatcher::addEntry(std::uint64_t hash, uint32_t entry) {
    const size_t mask = slotHash_.size() - 1;
    for (size_t slot = SlotOf(hash, mask);; slot = (slot + 1) & mask) {
        if (slotEntry_[slot] == kNone) {
            slotHash_[slot] = hash;
            slotEntry_[slot] = entry;
            return;
        }
        if (slotHash_[slot] == hash) {
            nextSameHash_[entry] = slotEntry_[slot];
            slotEntry_[slot] = entry;
            return;
        }
    }
}

uint32_t LinkMatcher::firstWithHash(std::uint64_t hash) const {
    const size_t mask = slotHash_.size() - 1;
    for (size_t slot = SlotOf(hash, mask); slotEntry_[slot] != kNone; slot = (slot + 1) & mask)
        if (slotHash_[slot] == hash) return slotEntry_[slot];
    return kNone;
}

std::vector<size_t> LinkMatcher::entriesIn(std::string_view piece, size_t from) {
    std::vector<size_t> found;
    if (slotHash_.empty()) return found;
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
            const std::string_view text = piece.substr(open + 1, length);
            for (uint32_t entry = firstWithHash(prefix_[*q] - prefix_[open + 1] * powers_[length]);
                 entry != kNone; entry = nextSameHash_[entry])
                if (entry >= from && table_.pagelinks[entry] == text) found.push_back(entry);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace tramel
