#include "config/ReportColours.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

// The "#" may be missing, and short text counts as a number with leading zeros: "#1099" equals
// "#001099". Eight digits, a sign, a space or a letter that is no hex digit give the default
// passed in.
TEST(ReportColours, TextToColourFallsBackToTheSettingsDefault) {
    struct Case {
        const char* text;
        Rgb colour;
    };
    const Case cases[] = {
        {"#001099", {0x00, 0x10, 0x99}},   {"#ffcc33", {0xFF, 0xCC, 0x33}}, {"99FF99", {0x99, 0xFF, 0x99}},
        {"#1099", {0x00, 0x10, 0x99}},     {"#red", {0xCC, 0xCC, 0xCC}},    {"", {0xCC, 0xCC, 0xCC}},
        {"#12345678", {0xCC, 0xCC, 0xCC}}, {"#-10", {0xCC, 0xCC, 0xCC}},    {"#12 456", {0xCC, 0xCC, 0xCC}},
    };
    for (const Case& c : cases) EXPECT_EQ(HTMLToColor(c.text, "#CCCCCC"), c.colour) << c.text;
}

TEST(ReportColours, ColourToTextIsUpperCaseHex) {
    EXPECT_EQ(ColorToHTML({0, 0x10, 0x99}), "#001099");
    EXPECT_EQ(ColorToHTML({255, 200, 8}), "#FFC808");
    EXPECT_EQ(ColorToHTML(HTMLToColor("#abcdef", "#000000")), "#ABCDEF");
}

// The pages get a colour whatever a .trc holds: the setting's own default in place of a text that is
// not one.
TEST(ReportColours, PagesGetEachSettingsColourOrItsDefault) {
    using C = TConfiguration;
    struct Case {
        std::string C::*field;
        const char* text;
        const char* written;
    } cases[] = {
        {&C::ColBack, "#abcdef", "#ABCDEF"},  {&C::ColBack, "\"><script>alert(1)</script>", "#001099"},
        {&C::ColText, "white", "#FFFFFF"},    {&C::ColLink, "", "#99FF99"},
        {&C::ColVLink, "#12 456", "#CCCCCC"}, {&C::ColALink, "FFCC00", "#FFCC00"},
        {&C::ColALink, "#1099", "#001099"},
    };
    for (const Case& c : cases) {
        TConfiguration config;
        config.*c.field = c.text;
        EXPECT_EQ(ReportColourText(config, c.field), c.written) << c.text;
    }
}

}  // namespace
}  // namespace tramel
