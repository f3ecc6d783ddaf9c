// Links and cookies sent from the browser: what is taken from a hand-over, and the import of one link
// after the other.
#include "pages/browser/HandedLinks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/EventLoop.h"

namespace tramel {
namespace {

TEST(HandedLinks, OnlyWebAndFtpAddressesAreTakenWithACleanTitle) {
    std::string why;
    const std::optional<HandedOver> handed = ReadHandedLinks(
        R"({"links":[{"url":"http://a.test/x","title":"A\tpage\n"},{"url":"javascript:void 0","title":"s"
},)"
        R"({"url":"file:///etc/passwd"},{"url":"ftp://f.test/p","title":""},{"url":"https://b.test/\u0001"},)"
        R"({"url":"https://c.test/","title":"C"}]})",
        why);
    ASSERT_TRUE(handed) << why;
    // Tab and line feed in a title each become a blank, so the title "A\tpage\n" ends in one, and
    // that blank stays. An empty title is replaced by the address, as for the ftp link.
    const std::vector<DroppedLink> expected = {{"http://a.test/x", "A page ", ""},
                                               {"ftp://f.test/p", "ftp://f.test/p", ""},
                                               {"https://c.test/", "C", ""}};
    EXPECT_EQ(handed->links, expected);
}

TEST(HandedLinks, AHandOverWithoutUsableLinksIsRefusedWithItsReason) {
    struct Case {
        const char* json;
        const char* why;
    };
    // An array such as [1] parses as JSON but is refused like broken text, because an object is
    // required. A list whose single link is a data: address gives the same reason as an empty
    // list.
    for (const Case& c :
         {Case{"not json", "the handed-over links are no JSON object"},
          Case{"[1]", "the handed-over links are no JSON object"},
          Case{R"({"links":[]})", "the hand-over holds no web or FTP address"},
          Case{R"({"links":[{"url":"data:text/html,x"}]})", "the hand-over holds no web or FTP address"}}) {
        std::string why;
        EXPECT_FALSE(ReadHandedLinks(c.json, why)) << c.json;
        EXPECT_EQ(why, c.why) << c.json;
    }
}

TEST(HandedLinks, TooManyLinksAreCutAtTheLimit) {
    std::string json = R"({"links":[)";
    // Five entries more than the limit, with a comma before each but the first; the closing
    // brackets follow in the call below.
    for (size_t i = 0; i < kMostHandedLinks + 5; ++i)
        json += (i ? "," : "") + std::string(R"({"url":"http://a.test/)") + std::to_string(i) + R"("})";
    std::string why;
    EXPECT_EQ(ReadHandedLinks(json + "]}", why)->links.size(), kMostHandedLinks);
}

TEST(HandedLinks, CookiesBecomeCookieFileLinesKeepingTheirDomainAndPathRules) {
    std::string why;
    const std::optional<HandedOver> handed = ReadHandedLinks(
        R"({"links":[{"url":"http://a.test/"}],"cookies":[)"
        R"({"name":"s","value":"v1","domain":"a.test","hostOnly":true,"path":"/","secure":false,"expires":0},)"
        R"({"name":"d","value":"v2","domain":".a.test","hostOnly":false,"path":"/app","secure":true,"expires":1900000000},)"
        R"({"name":"n","value":"v\nx","domain":"a.test","hostOnly":true,"path":"/"},)"
        R"({"name":"p","value":"v","domain":"a.test","hostOnly":true,"path":""},)"
        R"({"name":"","value":"v","domain":"a.test","hostOnly":true,"path":"/"}]})",
        why);
    ASSERT_TRUE(handed) << why;
    // Tab-separated fields: domain, whether subdomains match, path, secure, expiry, name, value.
    // The second field is hostOnly turned round, so hostOnly true gives FALSE. The cookies n, p
    // and the nameless one get no line; a line feed in a value would split its line in two.
    const std::vector<std::string> expected = {"a.test\tFALSE\t/\tFALSE\t0\ts\tv1",
                                               ".a.test\tTRUE\t/app\tTRUE\t1900000000\td\tv2"};
    EXPECT_EQ(handed->cookies, expected);
}

TEST(HandedLinks, TheNextLinkIsImportedOnlyAfterTheOneBeforeReturnedWithTheCookiesOfItsHandOver) {
    test::EnsureApplication();
    std::vector<std::string> started;
    std::vector<std::vector<std::string>> cookies;
    bool inside = false, overlapped = false;
    HandedLinkQueue queue([&](const DroppedLink& link, std::vector<std::string> handed) {
        // A call nested in processEvents below would find inside still true; overlapped keeps that
        // finding even if later calls do not overlap.
        overlapped = overlapped || inside;
        inside = true;
        started.push_back(link.url);
        cookies.push_back(std::move(handed));
        // An import that asks a question runs the event loop meanwhile.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        inside = false;
    });
    // Two links share one cookie line, which is expected with the first link; the second starts
    // with an empty list.
    queue.Add(
        {{{"http://a.test/1", "1", ""}, {"http://a.test/2", "2", ""}}, {"a.test\tFALSE\t/\tFALSE\t0\ts\tv"}});
    queue.Add({{{"http://a.test/3", "3", ""}}, {}});
    ASSERT_TRUE(test::RunUntil([&] { return started.size() == 3; }));
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(started, (std::vector<std::string>{"http://a.test/1", "http://a.test/2", "http://a.test/3"}));
    // The cookies handed over with a page go with its own import only.
    EXPECT_EQ(cookies, (std::vector<std::vector<std::string>>{{"a.test\tFALSE\t/\tFALSE\t0\ts\tv"}, {}, {}}));
}

}  // namespace
}  // namespace tramel
