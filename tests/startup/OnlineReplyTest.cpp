// The texts of the online message: the reply's parts, the request body, "info.txt" and the rules for a
// link and for the once-a-day check.
#include "startup/OnlineReply.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/Clock.h"

namespace tramel {
namespace {

TEST(OnlineReplyTest, SplitsTheHeaderLinesOffTheText) {
    struct Case {
        const char* name;
        std::string reply;
        OnlineReply parts;
    } cases[] = {
        {"three header lines, trimmed",
         "id\n  v7 \n http://news.example/a\t\nline one\nline two\n",
         {"v7", "http://news.example/a", "line one\nline two\n"}},
        {"CR LF line ends",
         "id\r\nv8\r\nhttps://n.example/\r\ntext\r\n",
         {"v8", "https://n.example/", "text\r\n"}},
        {"no header lines", "Just news", {"", "", "Just news"}},
        {"runs out before the link", "id\nrest", {"", "", "rest"}},
        {"runs out before the text", "id\nv9\nhttp://l/", {"v9", "", "http://l/"}},
        {"an empty version", "id\n\nhttp://l/\ntext", {"", "http://l/", "text"}},
        {"no text", "id\nv1\nhttp://l/\n", {"v1", "http://l/", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OnlineReply parts = SplitOnlineReply(c.reply);
        EXPECT_EQ(parts.version, c.parts.version);
        EXPECT_EQ(parts.link, c.parts.link);
        EXPECT_EQ(parts.text, c.parts.text);
    }
}

TEST(OnlineReplyTest, LineEndsBecomeCrLfAndInfoTxtReadsBackWhatWasWritten) {
    // Only an LF without a CR before it gains one: "\r\n" is not doubled and a lone "\r" stays.
    EXPECT_EQ(WithCrLf("a\nb\r\nc\rd\n"), "a\r\nb\r\nc\rd\r\n");
    const std::string file = InfoFileText("http://l/", WithCrLf("one\ntwo"));
    // InfoFileText ends the text with one more CR LF and ReadInfoFileText takes it off, so the
    // text comes back as "one\r\ntwo".
    EXPECT_EQ(file, "http://l/\r\none\r\ntwo\r\n");
    const OnlineReply back = ReadInfoFileText(file);
    EXPECT_EQ(back.link, "http://l/");
    EXPECT_EQ(back.text, "one\r\ntwo");
    EXPECT_EQ(ReadInfoFileText("").text, "");
}

TEST(OnlineReplyTest, TheBodyCarriesTheLanguageAndTheVersionAsFormValues) {
    EXPECT_EQ(OnlineRequestBody('g', "none"), "lang=g&version=none");
    // Unencoded, the "&" and "=" of this version would start a second form value.
    EXPECT_EQ(OnlineRequestBody('e', "v 3&x=1"), "lang=e&version=v%203%26x%3D1");
}

TEST(OnlineReplyTest, OnlyHttpAndHttpsLinksOpenAndLatin1TextIsShownAsSuch) {
    for (const char* link : {"http://a/", "HTTPS://a/", "Http://a/"}) EXPECT_TRUE(IsWebLink(link)) << link;
    // The scheme must stand at the very start, so even a leading blank is refused.
    for (const char* link : {"www.a.com", "file:///etc/passwd", "--help", "ftp://a/", " http://a/", ""})
        EXPECT_FALSE(IsWebLink(link)) << link;
    // The byte FC alone is not valid UTF-8 and is read as Latin-1; the valid sequence below stays
    // unchanged.
    EXPECT_EQ(AsUtf8("f\xfcr"), "f\xc3\xbcr");
    EXPECT_EQ(AsUtf8("f\xc3\xbcr"), "f\xc3\xbcr");
}

TEST(OnlineReplyTest, WrittenTodayMeansBetweenMidnightAndNow) {
    const std::time_t now = std::time(nullptr);
    const std::time_t midnight = DayNumberToTime(DayNumber(now));
    EXPECT_TRUE(WrittenToday(now, now));
    EXPECT_TRUE(WrittenToday(midnight, now));
    EXPECT_FALSE(WrittenToday(midnight - 1, now));
    // A time stamp in the future does not count as today, so it cannot hold off the check.
    EXPECT_FALSE(WrittenToday(now + 3600, now));
    EXPECT_FALSE(WrittenToday(std::nullopt, now));
}

}  // namespace
}  // namespace tramel
