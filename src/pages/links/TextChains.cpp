#include "pages/links/TextChains.h"

namespace tramel {

std::uint64_t TextChains::HashOf(std::string_view text) {
    std::uint64_t h = 0;
    for (unsigned char c : text) h = h * kHashBase + c + 1;
    return h;
}

TextChains::TextChains(const std::vector<std::string>& texts) : texts_(texts), slots_(16), filter_(4) {}

size_t TextChains::filterBit(std::uint64_t hash) const {
    return static_cast<size_t>((hash * 0xC2B2AE3D27D4EB4FULL) >> 40) & (filter_.size() * 64 - 1);
}

size_t TextChains::slotOf(std::uint64_t hash) const {
    // The polynomial hash is weak in its low bits; the multiplication spreads the high ones down.
    return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ULL) >> 32) & (slots_.size() - 1);
}

void TextChains::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    filter_.assign(slots_.size() / 4, 0);
    for (const Slot& slot : old) {
        if (slot.head == kEnd) continue;
        size_t at = slotOf(slot.hash);
        while (slots_[at].head != kEnd) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = slot;
        const size_t bit = filterBit(slot.hash);
        filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
}

void TextChains::add(size_t i) {
    if (next_.size() <= i) next_.resize(i + 1, kEnd);
    const std::uint64_t hash = HashOf(texts_[i]);
    const auto position = static_cast<uint32_t>(i);
    for (size_t at = slotOf(hash);; at = (at + 1) & (slots_.size() - 1)) {
        Slot& slot = slots_[at];
        if (slot.head == kEnd) {
            slot = {hash, position, position};
            const size_t bit = filterBit(hash);
            filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
            if (++used_ * 2 > slots_.size()) grow();
            return;
        }
        if (slot.hash == hash && texts_[slot.head] == texts_[i]) {
            next_[slot.tail] = position;
            slot.tail = position;
            return;
        }
    }
}

uint32_t TextChains::first(std::string_view text, std::uint64_t hash) const {
    const size_t bit = filterBit(hash);
    if (!((filter_[bit / 64] >> (bit % 64)) & 1)) return kEnd;
    for (size_t at = slotOf(hash); slots_[at].head != kEnd; at = (at + 1) & (slots_.size() - 1))
        if (slots_[at].hash == hash && texts_[slots_[at].head] == text) return slots_[at].head;
    return kEnd;
}

uint32_t TextChains::firstFrom(std::string_view text, size_t from) const {
    uint32_t position = first(text);
    while (position != kEnd && position < from) position = next_[position];
    return position;
}

}  // namespace tramel
