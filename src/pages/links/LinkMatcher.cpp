/*
 * Finds table texts in a page piece by hash instead of searching once per entry. The constructor
 * indexes the texts and notes which lengths occur; occurrencesIn then hashes all prefixes of the
 * piece, pairs openers with closers and lets addAt look up the text between them. The prefix
 * hashes and closer positions are members overwritten by each call, so one matcher cannot serve
 * two calls at once.
 */
#include "pages/links/LinkMatcher.h"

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
    for (size_t i = 0; i < table.pagelinks.size(); ++i) {
        const std::string& text = table.pagelinks[i];
        if (text.empty() || StandsForNoText(table, i)) continue;
        texts_.add(i);
        // Indexed by length itself, so a text of 5 bytes needs 6 slots.
        if (text.size() >= lengthUsed_.size()) lengthUsed_.resize(text.size() + 1, false);
        lengthUsed_[text.size()] = true;
    }
    // Walking upwards leaves lengths_ ascending, which longest() and the early break in
    // occurrencesIn rely on.
    for (size_t length = 0; length < lengthUsed_.size(); ++length)
        if (lengthUsed_[length]) lengths_.push_back(length);
    powers_.assign(longest() + 1, 1);
    for (size_t i = 1; i < powers_.size(); ++i) powers_[i] = powers_[i - 1] * kBase;
}

void LinkMatcher::addAt(std::string_view piece, size_t open, size_t close, size_t from,
                        std::vector<LinkOccurrence>& found) const {
    const size_t length = close - open - 1;
    if (length >= lengthUsed_.size() || !lengthUsed_[length]) return;
    // Hash of the text alone, in constant time and with unsigned wrap-around: in ="a.htm" open is
    // 1 and close 7, giving prefix_[7] - prefix_[2] * powers_[5].
    const std::uint64_t hash = prefix_[close] - prefix_[open + 1] * powers_[length];
    for (uint32_t entry = texts_.first(piece.substr(open + 1, length), hash); entry != TextChains::kEnd;
         entry = texts_.next(entry))
        if (entry >= from) found.push_back({entry, open, close});
}

std::vector<LinkOccurrence> LinkMatcher::occurrencesIn(std::string_view piece, size_t from) {
    std::vector<LinkOccurrence> found;
    if (empty()) return found;
    prefix_.assign(piece.size() + 1, 0);
    closers_.clear();
    for (size_t i = 0; i < piece.size(); ++i) {
        // The added 1 lets a zero byte change the hash too.
        prefix_[i + 1] = prefix_[i] * kBase + static_cast<unsigned char>(piece[i]) + 1;
        if (IsCloser(piece[i])) closers_.push_back(i);
    }
    auto closer = closers_.begin();
    for (size_t open = 0; open < piece.size(); ++open) {
        if (!IsOpener(piece[open])) continue;
        while (closer != closers_.end() && *closer <= open + 1) ++closer;  // texts are never empty
        // Each opener tries whichever is fewer: the closers within reach, or the text lengths in use.
        // Either alone costs the square of the piece when a tag is full of blanks and a text is long.
        const auto reach = std::upper_bound(closer, closers_.end(), open + 1 + longest());
        if (static_cast<size_t>(reach - closer) <= lengths_.size()) {
            for (auto q = closer; q != reach; ++q) addAt(piece, open, *q, from, found);
        } else {
            for (size_t length : lengths_) {
                const size_t close = open + 1 + length;
                // The remaining lengths are longer still and would also run past the piece.
                if (close >= piece.size()) break;
                if (IsCloser(piece[close])) addAt(piece, open, close, from, found);
            }
        }
    }
    // Matches were gathered by opener; sorting puts them in entry order, then by place.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace tramel
