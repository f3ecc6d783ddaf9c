#pragma once
// Byte-string helpers of page processing (pages are never decoded; case rules touch ASCII only).
#include <string>
#include <string_view>

#include "engine/text/Ascii.h"

namespace tramel {

// Position of the first `lowerNeedle` (given in lower case) in `text` read in lower case, or npos.
inline size_t FindLowered(std::string_view text, std::string_view lowerNeedle) {
    if (lowerNeedle.empty()) return 0;
    for (size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i)
        if (LowerAscii(text[i]) == lowerNeedle[0] && StartsWithNoCase(text.substr(i), lowerNeedle)) return i;
    return std::string_view::npos;
}

// Without leading and trailing blanks and control characters.
inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// The text before the first `stop`.
inline std::string_view CutAt(std::string_view text, char stop) {
    return text.substr(0, text.find(stop));
}

}  // namespace tramel
