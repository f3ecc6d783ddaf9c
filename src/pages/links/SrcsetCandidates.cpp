/*
 * Finds the addresses in a srcset value and returns them as offset pairs, end exclusive, skipping
 * the descriptors.
 */
#include "pages/links/SrcsetCandidates.h"

namespace tramel {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

}  // namespace

std::vector<std::pair<size_t, size_t>> SrcsetCandidates(std::string_view value) {
    std::vector<std::pair<size_t, size_t>> candidates;
    size_t pos = 0;
    while (pos < value.size()) {
        while (pos < value.size() && (IsBlank(value[pos]) || value[pos] == ',')) ++pos;
        if (pos >= value.size()) break;
        const size_t start = pos;
        while (pos < value.size() && !IsBlank(value[pos])) ++pos;
        size_t end = pos;
        // Only commas at the end of the run separate: "a.png, b.png 2x" gives (0,5) and (7,12),
        // while "a,b 2x" is one address.
        if (value[end - 1] == ',') {
            while (end > start && value[end - 1] == ',') --end;  // no descriptors follow
        } else {
            // A comma inside parentheses does not end the descriptors, and a stray ")" cannot take
            // the depth below zero.
            for (int depth = 0; pos < value.size() && (depth > 0 || value[pos] != ','); ++pos)
                depth += value[pos] == '(' ? 1 : value[pos] == ')' && depth > 0 ? -1 : 0;
        }
        if (end > start) candidates.emplace_back(start, end);
    }
    return candidates;
}

}  // namespace tramel
