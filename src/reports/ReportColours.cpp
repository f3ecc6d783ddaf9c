/*
 * Converts a colour between its "#RRGGBB" text and three parts by shifting and masking; "#FF8000"
 * gives 255, 128 and 0.
 */
#include "reports/ReportColours.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace tramel {

ReportColour HTMLToColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>(value & 0xFF)};
}

std::string ColorToText(ReportColour colour) {
    // Room for "#", six digits and the closing zero; masking with 0xFF keeps each part at two
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%.2X%.2X%.2X", colour.red & 0xFF, colour.green & 0xFF,
                  colour.blue & 0xFF);
    return text;
}

}  // namespace tramel
