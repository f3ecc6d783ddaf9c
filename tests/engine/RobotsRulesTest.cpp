#include "engine/RobotsRules.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

struct Case {
    const char* robots;
    const char* path;
    bool allowed;
};

TEST(RobotsRules, DecideByTheGroupOfTheCrawlerAndTheLongestMatch) {
    const Case cases[] = {
        // No file, an empty one, or one without a group for us: everything is allowed.
        {"", "/a", true},
        {"User-agent: other\nDisallow: /\n", "/a", true},
        {"Disallow: /\n", "/a", true},  // a rule before any group belongs to none
        // Our product token without case, with a version after it; "*" when no group names us.
        {"User-agent: *\nDisallow: /private/\n", "/private/x.html", false},
        {"User-agent: *\nDisallow: /private/\n", "/public/x.html", true},
        {"User-agent: tramel/2.0\nDisallow: /a\n", "/a", false},
        {"User-agent: TRAMEL\nDisallow: /a\n", "/abc", false},
        {"User-agent: Tramelbot\nDisallow: /a\n", "/a", true},
        // Our own group wins over "*" however short it is, even when empty.
        {"User-agent: *\nDisallow: /\n\nUser-agent: Tramel\nDisallow: /b\n", "/a", true},
        {"User-agent: *\nDisallow: /\n\nUser-agent: Tramel\n", "/a", true},
        // Agent lines in a row share one group; an agent line after a rule starts a new one.
        {"User-agent: other\nUser-agent: Tramel\nDisallow: /a\n", "/a", false},
        {"User-agent: Tramel\nDisallow: /a\nUser-agent: other\nDisallow: /b\n", "/b", true},
        // Several groups of ours are one.
        {"User-agent: Tramel\nDisallow: /a\n\nUser-agent: Tramel\nDisallow: /b\n", "/b", false},
        // The longest pattern decides; Allow when as long as a Disallow.
        {"User-agent: *\nDisallow: /shop\nAllow: /shop/open\n", "/shop/open/1", true},
        {"User-agent: *\nAllow: /shop\nDisallow: /shop/closed\n", "/shop/closed/1", false},
        {"User-agent: *\nDisallow: /page\nAllow: /page\n", "/page", true},
        {"User-agent: *\nDisallow: /\nAllow: /$\n", "/", true},
        {"User-agent: *\nDisallow: /\nAllow: /$\n", "/x", false},
        // Wildcards: "*" any run, "$" the end.
        {"User-agent: *\nDisallow: /*.php$\n", "/x/index.php", false},
        {"User-agent: *\nDisallow: /*.php$\n", "/x/index.php?q=1", true},
        {"User-agent: *\nDisallow: /*.php\n", "/x/index.php?q=1", false},
        {"User-agent: *\nDisallow: /a*b*c\n", "/a-x-b-y-c-z", false},
        {"User-agent: *\nDisallow: /a*b*c\n", "/a-x-c-y-b", true},
        {"User-agent: *\nDisallow: /*?\n", "/list?page=2", false},
        {"User-agent: *\nDisallow: /fish$\n", "/fish.html", true},
        // An empty rule says nothing; the query is part of the path.
        {"User-agent: *\nDisallow:\n", "/a", true},
        {"User-agent: *\nDisallow: /search?q=\n", "/search?q=x", false},
        // Escapes: of an unreserved character equal to the character, others kept, raw octets escaped.
        {"User-agent: *\nDisallow: /%7Ejoe/\n", "/~joe/index.html", false},
        {"User-agent: *\nDisallow: /~joe/\n", "/%7ejoe/index.html", false},
        {"User-agent: *\nDisallow: /a%2Fb\n", "/a/b", true},
        {"User-agent: *\nDisallow: /a%2fb\n", "/a%2Fb", false},
        {"User-agent: *\nDisallow: /f\xC3\xBC\x72\n", "/f%C3%BCr", false},
        // robots.txt itself is never kept from the crawler.
        {"User-agent: *\nDisallow: /\n", "/robots.txt", true},
        // Comments, blanks, CR line ends, a byte order mark, case of the keys, unknown and broken lines.
        {"\xEF\xBB\xBFuser-AGENT : * # all\r\nDISALLOW :  /x # no\r\n", "/x", false},
        {"User-agent: *\rDisallow: /x\r", "/x/y", false},
        {"User-agent: *\nSitemap: /map.xml\nCrawl-delay: 5\nDisallow /y\nnonsense\nDisallow: /x\n", "/y",
         true},
        {"User-agent: *\nSitemap: /map.xml\nDisallow: /x\n", "/x", false},
        {"User-agent: *\nDisallow: /\x01\xFF%\n", "/\x01\xFF%", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RobotsRules::Parse(c.robots).Allows(c.path), c.allowed) << c.robots << " | " << c.path;
}

TEST(RobotsRules, AnEmptyRuleSetAllowsEverything) {
    EXPECT_TRUE(RobotsRules().AllowsAll());
    EXPECT_TRUE(RobotsRules().Allows("/anything"));
    EXPECT_FALSE(RobotsRules::Parse("User-agent: *\nDisallow: /\n").AllowsAll());
}

// A crawler reads at least 500 KiB; a rule past that is left out, and so is the line the limit cuts.
TEST(RobotsRules, OnlyTheFirst500KiBAreRead) {
    std::string text = "User-agent: *\nDisallow: /early\n";
    text += std::string(kRobotsMaxBytes - text.size() - 5, '#') + "\n";
    const std::string cut = text + "Disallow: /cut\n";  // begins inside the limit, ends past it
    text += "\nDisallow: /late\n";
    EXPECT_FALSE(RobotsRules::Parse(text).Allows("/early"));
    EXPECT_TRUE(RobotsRules::Parse(text).Allows("/late"));
    EXPECT_TRUE(RobotsRules::Parse(cut).Allows("/cut"));
}

// Many wildcards and a long path stay quick: the check is no worse than the product of their lengths.
TEST(RobotsRules, ManyWildcardsAgainstALongPath) {
    const std::string robots = "User-agent: *\nDisallow: /" + std::string(2000, '*') + "a*a*a*a*a*b$\n";
    EXPECT_TRUE(RobotsRules::Parse(robots).Allows("/" + std::string(4000, 'a')));
    EXPECT_FALSE(RobotsRules::Parse(robots).Allows("/" + std::string(4000, 'a') + "b"));
}

}  // namespace
}  // namespace tramel
