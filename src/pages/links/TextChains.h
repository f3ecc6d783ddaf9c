#pragma once
// An index from text to the positions holding it in a list of texts, the positions of one text chained
// in the order they were filed (ascending when filed from the first position on). Open addressing over 64-bit
// hashes keeps the common probe, a miss, to one cache line, which matters on pages with tens of thousands of
// links.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

class TextChains {
public:
    static constexpr uint32_t kEnd = UINT32_MAX;

    // The hash texts are filed under; callers that slide over a page compute it incrementally
    // (h = h * kHashBase + byte + 1 for each byte).
    static constexpr std::uint64_t kHashBase = 1099511628211ULL;
    static std::uint64_t HashOf(std::string_view text);

    // Indexes nothing yet; positions are added with `add`. `texts` must outlive the index, and a text
    // must not change while its position is indexed.
    explicit TextChains(const std::vector<std::string>& texts);

    // Files position `i` under its current text.
    void add(size_t i);
    // The first position holding `text` (whose hash is `hash`), or kEnd; `next` walks on.
    uint32_t first(std::string_view text, std::uint64_t hash) const;
    uint32_t first(std::string_view text) const { return first(text, HashOf(text)); }
    uint32_t next(uint32_t position) const { return next_[position]; }
    // The first position at `from` or later holding `text`, or kEnd (positions filed in ascending order).
    uint32_t firstFrom(std::string_view text, size_t from) const;

private:
    struct Slot {
        std::uint64_t hash = 0;
        uint32_t head = kEnd, tail = kEnd;  // head == kEnd: empty slot
    };

    size_t slotOf(std::uint64_t hash) const;
    // A bit per hash in an eighth of the slots' memory: most probes are misses and end here.
    size_t filterBit(std::uint64_t hash) const;
    void grow();

    const std::vector<std::string>& texts_;
    std::vector<Slot> slots_;
    std::vector<std::uint64_t> filter_;
    std::vector<uint32_t> next_;  // by position: the next position with the same text
    size_t used_ = 0;
};

}  // namespace tramel
