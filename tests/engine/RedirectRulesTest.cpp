/*
 * Checks the rules for following a redirect as plain functions on strings, without a server: where
 * a Location leads, when the old query is merged with the new one, and when a chain of addresses
 * counts as a loop.
 */
#include "engine/RedirectRules.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

// An empty result means that the redirect is refused.
TEST(RedirectRules, Target) {
    struct Case {
        const char *old, *location, *result;
    } cases[] = {
        {"http://h:81/a/b.htm", "http://x/y", "http://x/y"},
        {"http://h:81/a/b.htm", "HTTPS://x/y", "HTTPS://x/y"},
        {"https://h/a/b.htm", "/c?d=1", "https://h/c?d=1"},
        {"http://h:81/a/b.htm", "/c", "http://h:81/c"},
        {"http://h:81/a/b.htm", "c.htm", "http://h:81/a/c.htm"},
        {"http://h:81/a/b.htm", "FTP://f/x.zip", "FTP://f/x.zip"},
        // Other schemes are never followed, nor glued onto the old address.
        {"http://h:81/a/b.htm", "file:///etc/passwd", ""},
        {"http://h:81/a/b.htm", "javascript:alert(1)", ""},
        {"http://h:81/a/b.htm", "data:text/html,x", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RedirectTarget(c.old, c.location), c.result) << c.location;
}

// After a merge the old address stays the base: in the second case even the path remains /p
// although the redirect named /q. Without a merge the new address comes back unchanged.
TEST(RedirectRules, QueryMerge) {
    struct Case {
        const char *old, *next, *result;
        bool merged;
    } cases[] = {
        // Three parameters, one changed on the way: all three kept.
        {"http://h/p?a=1&b=2&c=3", "http://h/p?b=9", "http://h/p?a=1&b=9&c=3", true},
        // The new query names a parameter the old one lacks: it is not added.
        {"http://h/p?a=1&b=2", "http://h/q?z=5", "http://h/p?a=1&b=2", true},
        {"http://h/p?a=1", "http://h/p?a=2&b=3", "http://h/p?a=2&b=3", false},
        {"http://h/p?a=1&b=2", "http://other/p?a=1", "http://other/p?a=1", false},
        {"http://h/p?a=1&b=2", "http://h/p", "http://h/p", false},
        {"http://h/p?a=1&b=2", "http://h/p?a=1&b=2", "http://h/p?a=1&b=2", false},
    };
    for (const Case& c : cases) {
        MergedRedirect r = MergeRedirectQuery(c.old, c.next);
        EXPECT_EQ(r.url, c.result) << c.old << " -> " << c.next;
        EXPECT_EQ(r.merged, c.merged) << c.old << " -> " << c.next;
    }
}

TEST(RedirectRules, Loop) {
    std::vector<std::string> chain = {"http://h/a", "http://h/b"};
    EXPECT_TRUE(IsRedirectLoop(chain, "http://h/a"));
    EXPECT_FALSE(IsRedirectLoop(chain, "http://h/c"));
    std::vector<std::string> longChain(kMaxRedirects + 1, "");  // the start and twenty redirects
    // Every address differs, so only the length of the chain can make it a loop, not a repeated
    // address.
    for (size_t i = 0; i < longChain.size(); ++i) longChain[i] = "http://h/" + std::to_string(i);
    EXPECT_TRUE(IsRedirectLoop(longChain, "http://h/new"));
    // One entry fewer leaves room for exactly one more redirect, which puts the limit between
    // kMaxRedirects and kMaxRedirects + 1 entries.
    longChain.pop_back();
    EXPECT_FALSE(IsRedirectLoop(longChain, "http://h/new"));
}

}  // namespace
}  // namespace tramel
