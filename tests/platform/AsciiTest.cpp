#include "platform/Ascii.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

// Only A-Z fold: bytes of UTF-8 or Latin-1 names ("\xC4" is a Latin-1 A umlaut) stay as they are.
TEST(Ascii, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(LowerAscii("HTTP://Host/Ä\xC4\xDE[@]"), "http://host/Ä\xC4\xDE[@]");
    EXPECT_EQ(LowerAscii('Z'), 'z');
    EXPECT_EQ(LowerAscii('\xC4'), '\xC4');
    EXPECT_TRUE(IsAsciiLetter('q') && IsAsciiLetter('Q') && IsAsciiDigit('7'));
    EXPECT_FALSE(IsAsciiLetter('\xE9') || IsAsciiLetter('@') || IsAsciiLetter('[') || IsAsciiDigit('\xB2'));
}

TEST(Ascii, ComparesWithoutCase) {
    struct Case {
        std::string_view text, part;
        bool same, startsWith;
        size_t found;
    };
    constexpr size_t npos = std::string_view::npos;
    const Case cases[] = {
        {"Default.TRC", "default.trc", true, true, 0},
        {"<SCRIPT src=x>", "<script ", false, true, 0},
        {"a </Script>", "</script>", false, false, 2},
        {"text/HTML", "html", false, false, 5},
        {"HtHtHTMl", "html", false, false, 4},
        {"\xC4x", "\xE4X", false, false, npos},  // Latin-1 letters are not folded
        {"ab", "abc", false, false, npos},
        {"abc", "", false, true, 0},
        {"", "", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::string(c.part));
        EXPECT_EQ(SameTextNoCase(c.text, c.part), c.same);
        EXPECT_EQ(StartsWithNoCase(c.text, c.part), c.startsWith);
        EXPECT_EQ(FindTextNoCase(c.text, c.part), c.found);
        EXPECT_EQ(ContainsNoCase(c.text, c.part), c.found != npos);
    }
}

TEST(Ascii, TrimsTheBytesItIsGiven) {
    struct Case {
        std::string_view text, front, back, trimmed;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        // By default every control byte and the blank go, and nothing above the blank.
        {"\0\t\r\n \x1f a b \x7f\xA0 \x01"sv, kBlankBytes, kBlankBytes, "a b \x7f\xA0"},
        {" \t\n "sv, kBlankBytes, kBlankBytes, ""},
        {""sv, kBlankBytes, kBlankBytes, ""},
        // Settings lines: only blanks and tabs, other control bytes belong to the name.
        {" \t\x01key\x0b\t "sv, " \t", " \t", "\x01key\x0b"},
        // Header values: the line end goes only at the back.
        {" \t\rgzip \r\n"sv, " \t", " \t\r\n", "\rgzip"},
        {":\r\n"sv, "", " \t\r\n", ":"},
    };
    for (const Case& c : cases) EXPECT_EQ(Trim(c.text, c.front, c.back), c.trimmed);
    EXPECT_EQ(kBlankBytes.size(), 33u);
    for (int byte = 0; byte <= ' '; ++byte)
        EXPECT_NE(kBlankBytes.find(static_cast<char>(byte)), std::string_view::npos) << byte;
}

TEST(Ascii, CutsAtTheFirstStop) {
    EXPECT_EQ(CutAt("a/b#c#d", '#'), "a/b");
    EXPECT_EQ(CutAt("a/b", '#'), "a/b");
    EXPECT_EQ(CutAt("#c", '#'), "");
}

}  // namespace
}  // namespace tramel
