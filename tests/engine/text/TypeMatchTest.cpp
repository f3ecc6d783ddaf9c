/*
 * Checks the name filters from the bottom up: a single wildcard pattern, then a list of patterns
 * separated by ";", then such a list with an exclusion, and last the picture types with their
 * default list. The functions differ in how they treat case and empty names, and the tables hold
 * those differences in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/UrlHtml.h"

namespace tramel {
namespace {

// The pattern must cover the whole text, and "*" may stand for nothing. Pieces between stars may
// not share characters: "ab" fails against "ab*b" because its one "b" is already used.
TEST(TypeMatch, WildcardMatch) {
    struct Case {
        const char* text;
        const char* pattern;
        bool ignoreCase, match;
    } cases[] = {
        {"PIC.JPG", "*.jpg", false, false},
        {"PIC.JPG", "*.jpg", true, true},
        {"a.jpg", "a.jpg", false, true},
        {"a.jpg", "b.jpg", false, false},
        {"a.jpg", "*", false, true},
        {"abc", "a*c", false, true},
        {"ac", "a*c", false, true},
        {"ab", "ab*b", false, false},
        {"abxcdyef", "ab*cd*ef", false, true},
        {"abcdef", "ab*dc*ef", false, false},
        {"x.jpeg", "*.jp*", false, true},
        {"", "*", false, true},
        {"", "", false, true},
        {"a", "", false, false},
        {"a.jpgx", "*.jpg", false, false},
        {"aXbXc", "a**c", false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.text, c.pattern, c.ignoreCase), c.match) << c.text << " ~ " << c.pattern;
}

// An empty name never matches here, not even "*", while an empty pattern list accepts names. The
// exclusion is a plain piece of text found anywhere in the name; once patterns are given it
// ignores case, so "THUMB" rejects "thumb_x.jpg". Quotes protect a ";" within a pattern, and an
// empty entry does not end the list.
TEST(TypeMatch, MatchTypes) {
    struct Case {
        const char* name;
        const char* patterns;
        const char* exclude;
        bool match;
    } cases[] = {
        {"", "*", "", false},
        {"x.jpg", "", "", true},
        {"x.jpg", "", "jp", false},
        {"x.JPG", "", "jp", true},  // without patterns the exclusion minds case
        {"x.JPG", "*.jpg;*.gif", "", true},
        {"x.png", "*.jpg;*.gif", "", false},
        {"thumb_x.jpg", "*.jpg", "THUMB", false},
        {"x.j;pg", "\"*.j;pg\";*.gif", "", true},
        {"x.gif", "*.jpg;;*.gif", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchTypes(c.name, c.patterns, c.exclude), c.match) << c.name << " ~ " << c.patterns;
}

// This is the contrast to MatchTypes, which turns an empty name away before it looks at the
// patterns.
TEST(TypeMatch, MatchesAnyPatternTakesAnEmptyNameLikeAnyOther) {
    struct Case {
        const char* name;
        const char* patterns;
        bool match;
    } cases[] = {
        {"", "*", true},  // a directory link's name
        {"", "*.html;*", true},
        {"", "*.html", false},
        {"X.HTML", "*.gif;*.html", true},
        {"x.zip", "*.gif;*.html", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesAnyPattern(c.name, c.patterns), c.match) << c.name << " ~ " << c.patterns;
}

// An empty list stands for the default types, which include jpeg and gif but not png; a given list
// is used instead.
TEST(TypeMatch, MatchPictureTypes) {
    EXPECT_TRUE(MatchPictureTypes("x.jpeg", ""));
    EXPECT_TRUE(MatchPictureTypes("X.GIF", ""));
    EXPECT_FALSE(MatchPictureTypes("x.png", ""));
    EXPECT_TRUE(MatchPictureTypes("x.png", "*.png"));
}

}  // namespace
}  // namespace tramel
