/*
 * Converts colour settings between their hexadecimal text and Rgb. A report setting is parsed
 * first, then its default text, and black is the last resort; writing the result out again gives
 * every accepted spelling the same form.
 */
#include "config/ReportColours.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace tramel {

namespace {

constexpr std::size_t kMaxDigits = 6;

std::optional<Rgb> ParseColour(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    // Six digits fill exactly the three bytes taken apart below: "#FF8000" gives 255, 128, 0 and
    // "FF" gives 0, 0, 255.
    if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Parsing stops quietly at the first character that is no digit, so "12G" is caught only by
    // comparing the end.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return Rgb{int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
}

}  // namespace

Rgb HTMLToColor(std::string_view text, std::string_view fallback) {
    if (std::optional<Rgb> colour = ParseColour(text)) return *colour;
    return ParseColour(fallback).value_or(Rgb{});
}

std::string ColorToHTML(Rgb colour) {
    // Seven characters and the terminating zero; the masks keep each part at two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%.2X%.2X%.2X", colour.red & 0xFF, colour.green & 0xFF,
                  colour.blue & 0xFF);
    return text;
}

Rgb ReportColour(const TConfiguration& config, std::string TConfiguration::*field) {
    // Built once; the same member pointer then picks the matching default text.
    static const TConfiguration kDefaults;
    return HTMLToColor(config.*field, kDefaults.*field);
}

std::string ReportColourText(const TConfiguration& config, std::string TConfiguration::*field) {
    return ColorToHTML(ReportColour(config, field));
}

}  // namespace tramel
