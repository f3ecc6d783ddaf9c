/*
 * Checks how a skin's text is read from the end of a bitmap file, how the address inside it is
 * split off, which addresses may be opened and how the text is laid out. The search is tried on
 * strings in memory, where distances to the end can be counted to the byte, and then on files in a
 * temporary folder.
 */
#include "ui/SkinTrailer.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace tramel {
namespace {

// Longer than the 501 bytes within which an opening tag is still found, so the bitmap reaches past
// the searched end of the file.
const std::string kBitmapData(700, 'B');

std::string WithTrailer(std::string_view text, std::string_view after = "\r\n") {
    return kBitmapData + "<SKININFO>" + std::string(text) + "</SKININFO>" + std::string(after);
}

// Both limits are tried at their edges. With nothing after it, a trailer of 480 characters starts
// 10 + 480 + 11 = 501 bytes before the end and is found; with one more it is not. An empty trailer
// still counts and gives an empty text, not nullopt.
TEST(ReadSkinTrailer, FindsTheTagsNearTheEndOnly) {
    const struct {
        const char* what;
        std::string file;
        std::optional<std::string> text;
    } cases[] = {
        {"a line break after it", WithTrailer("by Ann"), "by Ann"},
        {"8 bytes after the closing tag", WithTrailer("by Ann", "12345678"), "by Ann"},
        {"9 bytes after the closing tag", WithTrailer("by Ann", "123456789"), std::nullopt},
        {"the opening tag 501 bytes before the end", WithTrailer(std::string(480, 't'), ""),
         std::string(480, 't')},
        {"the opening tag 502 bytes before the end", WithTrailer(std::string(481, 't'), ""), std::nullopt},
        {"the last of two trailers", WithTrailer("old") + "<SKININFO>new</SKININFO>", "new"},
        {"nothing but the trailer", "<SKININFO></SKININFO>", ""},
        {"a closing tag alone", kBitmapData + "</SKININFO>", std::nullopt},
        {"an opening tag after the closing one", kBitmapData + "</SKININFO><SKININFO>", std::nullopt},
        {"an empty file", "", std::nullopt},
        {"tags in another case", kBitmapData + "<skininfo>x</skininfo>", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<SkinInfo> info = ReadSkinTrailer(c.file);
        // Stops at a mismatch, so `*c.text` below is read only when it holds a value.
        ASSERT_EQ(info.has_value(), c.text.has_value()) << c.what;
        if (info) {
            EXPECT_EQ(info->text, *c.text) << c.what;
        }
    }
}

// Only the first address is cut out; a second pair stays in the text with its tags. An opening tag
// that is never closed is dropped and gives no address.
TEST(ReadSkinTrailer, TakesTheAddressOutOfTheText) {
    const struct {
        const char* text;
        const char* shown;
        const char* address;
    } cases[] = {
        {"Made by Ann\r\n<URL>http://ann.example/</URL>", "Made by Ann\r\n", "http://ann.example/"},
        {"see <URL>https://a.example/x</URL> for more", "see  for more", "https://a.example/x"},
        {"a <URL>b", "a b", ""},
        {"a </URL> b <URL>c</URL>", "a </URL> b ", "c"},
        {"x<URL>u1</URL>y<URL>u2</URL>", "xy<URL>u2</URL>", "u1"},
        {"no address", "no address", ""},
    };
    for (const auto& c : cases) {
        const std::optional<SkinInfo> info = ReadSkinTrailer(WithTrailer(c.text));
        ASSERT_TRUE(info) << c.text;
        EXPECT_EQ(info->text, c.shown) << c.text;
        EXPECT_EQ(info->address, c.address) << c.text;
    }
}

TEST(ReadSkinTrailerOf, ReadsTheEndOfTheFile) {
    test::TempDir dir;
    const auto big =
        dir.Write("big.bmp", std::string(100000, 'B') + "<SKININFO>hi<URL>http://h/</URL></SKININFO>\r\n");
    const std::optional<SkinInfo> info = ReadSkinTrailerOf(big);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->text, "hi");
    EXPECT_EQ(info->address, "http://h/");
    // At 22 bytes the whole file is shorter than the stretch searched in a big one.
    EXPECT_EQ(ReadSkinTrailerOf(dir.Write("small.bmp", "<SKININFO>s</SKININFO>"))->text, "s");
    EXPECT_FALSE(ReadSkinTrailerOf(dir.Write("plain.bmp", std::string(3000, 'B'))));
    EXPECT_FALSE(ReadSkinTrailerOf(dir.path() / "missing.bmp"));
}

// The scheme is compared without regard to case but must be complete and stand first: a leading
// space or `httpx` is refused.
TEST(SkinAddressOpens, OnlyWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"http://skins.example/", true}, {"HTTPS://skins.example/", true},
        {"ftp://skins.example/", false}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},  {"", false},
        {" http://x/", false},           {"httpx://x/", false},
        {"/usr/bin/xterm", false},
    };
    for (const auto& [address, opens] : cases) EXPECT_EQ(SkinAddressOpens(address), opens) << address;
}

// Exactly one CRLF moves the label from 24 to 30. Text without a CRLF gets one appended, and a
// bare line feed does not count as one.
TEST(LayoutSkinInfo, OneLineGetsALineBreakAndTwoLinesSitLower) {
    const struct {
        const char* text;
        const char* shown;
        int top;
    } cases[] = {
        {"one line", "one line\r\n", 24},
        {"two\r\nlines", "two\r\nlines", 30},
        {"three\r\nlines\r\nhere", "three\r\nlines\r\nhere", 24},
        {"bare\nfeed", "bare\nfeed\r\n", 24},
    };
    for (const auto& c : cases) {
        const SkinInfoLabel label = LayoutSkinInfo(c.text);
        EXPECT_EQ(label.text, c.shown) << c.text;
        EXPECT_EQ(label.top, c.top) << c.text;
    }
}

}  // namespace
}  // namespace tramel
