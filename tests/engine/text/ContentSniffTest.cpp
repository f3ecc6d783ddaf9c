/*
 * Runs tables of literal inputs through the functions that judge downloaded content: by the ending
 * of a path, by the first bytes of a page, or by comparison with a copy already held. Each test
 * walks its table in one loop and puts the input into the failure message, so a failing row can be
 * told from its neighbours. The tests share no state, and a new case needs no more than a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/UrlHtml.h"

namespace tramel {
namespace {

// The ending decides, whatever its case, and nothing is cut off first: "x.htm?a=1" is no page
// because its query is still attached, and in "d.htm/x" the dot belongs to a directory.
TEST(ContentSniff, IsPageName) {
    struct Case {
        const char* path;
        bool page;
    } cases[] = {{"a.HTM", true}, {"a.html", true},   {"x.asp", true},  {"x.pl", true},
                 {"x.exe", true}, {"x.dll", true},    {"x.cgi", true},  {"x.jpg", false},
                 {"x", false},    {"d.htm/x", false}, {"x.php", false}, {"x.htm?a=1", false}};
    for (const auto& c : cases) EXPECT_EQ(IsPageName(c.path), c.page) << c.path;
}

// With 996 filler bytes the word "html" ends exactly at byte 1000 and is found; one byte more
// leaves "htm" inside the limit.
TEST(ContentSniff, LooksLikeHTML) {
    struct Case {
        std::string bytes;
        bool html;
    } cases[] = {
        {"<HTML>", true},
        {"\r\n\r\n<!doctype html>", true},
        {"plain\ntext", false},
        {std::string(996, 'x') + "html", true},
        {std::string(997, 'x') + "html", false},  // only the first 1000 bytes are read
        {"", false},
    };
    // The message takes 40 bytes at most, since some rows are about 1000 bytes long.
    for (const auto& c : cases) EXPECT_EQ(LooksLikeHTML(c.bytes), c.html) << c.bytes.substr(0, 40);
}

// A frameset inside a script does not count, and a script that is never closed hides all that
// follows it. In the row with 1995 filler bytes the tag starts at offset 1996 and is no longer
// recognised.
TEST(ContentSniff, IsFrameset) {
    struct Case {
        std::string bytes;
        bool frameset;
    } cases[] = {
        {"<html>\r\n<frameset rows=\"*,*\">", true},
        {"<FRAMESET cols=2>", true},
        {"<frameset>", false},  // the blank belongs to the test
        {"<script>\nx='<frameset rows'\n</script>", false},
        {"< SCRIPT>\n<frameset rows", false},
        {"<script>\n</script>\n<frameset rows", true},
        {"<script>a</script><frameset rows", true},
        {"<script>\n< /script>\n<frameset rows", true},
        {std::string(1995, 'x') + "\n<frameset rows", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsFrameset(c.bytes), c.frameset) << c.bytes.substr(0, 40);
}

// With ignoreTags the contents of tags may differ, even in length, but the text around them must
// still agree, and an unclosed "<a" does not equal "<a>".
TEST(ContentSniff, StreamsEqual) {
    struct Case {
        const char* received;
        const char* existing;
        bool ignoreTags, equal;
    } cases[] = {
        {"<a href=1>x", "<a href=2>x", true, true},
        {"<a href=1>x", "<a href=2>x", false, false},
        {"abc", "abc", false, true},
        {"abc", "abcd", false, false},
        {"abcd", "abc", true, false},
        {"<a>x", "<a>y", true, false},
        {"x<a>", "x<bb>", true, true},
        {"<a", "<a>", true, false},
        {"", "", true, true},
        {"x<a>y", "x<a>y", false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StreamsEqual(c.received, c.existing, c.ignoreTags), c.equal)
            << c.received << " / " << c.existing;
}

}  // namespace
}  // namespace tramel
