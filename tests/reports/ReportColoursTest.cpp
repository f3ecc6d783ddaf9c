/*
 * Converts colours between HTML text and their red, green and blue parts, accepting either letter
 * case and a missing "#".
 */
#include "reports/ReportColours.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

TEST(ReportColours, TextAndPartsConvertBothWays) {
    const std::pair<const char*, ReportColour> cases[] = {
        {"#001099", {0x00, 0x10, 0x99}},
        {"#FFCC33", {0xFF, 0xCC, 0x33}},
        {"#ffcc33", {0xFF, 0xCC, 0x33}},
        {"99FF99", {0x99, 0xFF, 0x99}},
        {"#FFF", {0x00, 0x0F, 0xFF}},
        {"#zz0000", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"#", {0, 0, 0}},
    };
    // Short text is filled with zeros on the left: "#FFF" reads as 000FFF, giving 00, 0F, FF, not
    // white.
    for (const auto& [text, colour] : cases) EXPECT_EQ(HTMLToColor(text), colour) << text;
    EXPECT_EQ(ColorToText({0x00, 0x10, 0x99}), "#001099");
    EXPECT_EQ(ColorToText({255, 204, 51}), "#FFCC33");
}

}  // namespace
}  // namespace tramel
