/*
 * Checks text helpers against tables: a case holds an input and the result expected of it, and a
 * loop runs the helper over the cases. Splitting is tested as one field by index, as the raw rest
 * of a line, and as a reader that walks the fields. Replacement is compared with a slow reference
 * that restarts after each replacement, except for a rule on which that reference would never end.
 * The other tables fix how escapes are decoded and how names and addresses are checked, numbered
 * or shortened. The tests share no state, so they can run in any order.
 */
#include "engine/text/StrDiv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tramel {
namespace {

// Indexes count from 0, and a separator inside quotes does not split. Past the last field the
// result depends on the text's length: "abc" has 3 characters, so index 9 returns the whole text,
// while 2 and 3 return nothing. Neighbouring separators enclose an empty field, which is why "c"
// in "a b  c" has index 3 and not 2.
TEST(StrDiv, GetField) {
    struct Case {
        const char* text;
        const char* sep;
        const char* quote;
        int index;
        const char* field;
    } cases[] = {
        {"a;\"b;c\";d", ";", "\"", 0, "a"},
        {"a;\"b;c\";d", ";", "\"", 1, "b;c"},
        {"a;\"b;c\";d", ";", "\"", 2, "d"},
        {"a;\"b;c\";d", ";", "\"", 5, ""},
        {"abc", ";", "\"", 9, "abc"},  // a text shorter than the index is its own field
        {"abc", ";", "\"", 3, ""},
        {"abc", ";", "\"", 2, ""},
        {"", ";", "\"", 0, ""},
        {"x\"y\"\"z\";w", ";", "\"", 0, "xyz"},  // a doubled quote adds nothing
        {"x\"y\"\"z\";w", ";", "\"", 1, "w"},
        {"\"a\"\"b;c\"", ";", "\"", 0, "ab;c"},  // ... and keeps the quoting as it was
        {"a;b", "", "", 1, "b"},                 // empty separator and quote take the defaults
        {"\"a;b\";c", ";", "no", 0, "\"a"},      // a long quote text means no quoting
        {"\"a;b\";c", ";", "no", 2, "c"},
        {"a b  c", " ", "\"", 2, ""},
        {"a b  c", " ", "\"", 3, "c"},
        {"a;;", ";", "\"", 2, ""},
        {"a;b", ";", "\"", -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetField(c.text, c.sep, c.quote, c.index), c.field) << c.text << " #" << c.index;
}

// Unlike GetField, the rest keeps its quotes, so it can be split again. In the last case the quote
// before x opens and the three after y close, open and close, so the semicolon that follows does
// separate and "z" remains.
TEST(StrDiv, GetFieldRest) {
    struct Case {
        const char* text;
        int index;
        const char* rest;
    } cases[] = {
        {"a;\"b;c\";d", 0, "a;\"b;c\";d"},
        {"a;\"b;c\";d", 1, "\"b;c\";d"},
        {"a;\"b;c\";d", 2, "d"},
        {"a;\"b;c\";d", 3, ""},
        {"abc", 9, "abc"},
        {"a;", 1, ""},
        {"\"x;y\"\"\";z", 1, "z"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFieldRest(c.text, ";", "\"", c.index), c.rest) << c.text;
}

TEST(StrDiv, FieldReaderReadsEveryField) {
    FieldReader reader("a;\"b;c\";;d\"\"e");
    std::vector<std::string> fields;
    for (std::string field; reader.Next(&field);) fields.push_back(field);
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b;c", "", "de"}));
    EXPECT_TRUE(reader.Finished());
}

// Separator and quote are fixed here, so two calls on the same text can differ only through the
// quoting mode.
std::vector<std::string> AllFields(std::string_view text, Quoting quoting) {
    FieldReader reader(text, ";", "\"", quoting);
    std::vector<std::string> fields;
    for (std::string field; reader.Next(&field);) fields.push_back(field);
    return fields;
}

// Records written by QuoteField read back whole; lines that hold no quote inside a field read as
// GetField reads them.
TEST(StrDiv, FieldReaderRecordQuoting) {
    using Fields = std::vector<std::string>;
    struct Case {
        const char* text;
        Fields toggle;  // GetField's reading, unchanged
        // In this mode a quote opens quoting only at the start of a field, and a doubled quote
        // inside a quoted field stands for one quote. With Toggle, the quote after the 5 in the
        // line with the bare quote opens quoting and swallows the next semicolon, so three fields
        // come out where Record finds five.
        Fields record;
    } cases[] = {
        {"a;\"b;c\";;d", {"a", "b;c", "", "d"}, {"a", "b;c", "", "d"}},
        {"\"\";x", {"", "x"}, {"", "x"}},
        {"\"5\"\" floppy\";\"p\"", {"5 floppy", "p"}, {"5\" floppy", "p"}},
        {"\"\"\"\";\"a;\"\";b\"", {"", "a;;b"}, {"\"", "a;\";b"}},
        // An older line with a bare quote inside a field: the later fields stay where they belong.
        {"u;;5\" floppy;\"p\";0", {"u", "", "5 floppy;p;0"}, {"u", "", "5\" floppy", "p", "0"}},
        {"x\"y\"\"z\";w", {"xyz", "w"}, {"x\"y\"\"z\"", "w"}},
        {"\"a\"b;c", {"ab", "c"}, {"ab", "c"}},
        {"\"open;rest", {"open;rest"}, {"open;rest"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AllFields(c.text, Quoting::Toggle), c.toggle) << c.text;
        EXPECT_EQ(AllFields(c.text, Quoting::Record), c.record) << c.text;
    }
}

// Replacing the first occurrence and searching again from the start, as the rule is written.
std::string NaiveReplaceAll(std::string text, const std::string& oldText, const std::string& newText) {
    // The search starts from 0 each time, so text formed by a replacement is itself replaced:
    // "aabb" with "ab" to "a" becomes "aab" and then "aa". An empty oldText skips the loop. A
    // newText that contains oldText would make it run for ever, so no such rule may be added to
    // the tables that use this reference.
    for (size_t at; !oldText.empty() && (at = text.find(oldText)) != std::string::npos;)
        text.replace(at, oldText.size(), newText);
    return text;
}

TEST(StrDiv, ReplaceAllEqualsRestartingReplacement) {
    struct Case {
        const char* text;
        const char* oldText;
        const char* newText;
    } cases[] = {
        {"a    b  c ", "  ", " "},
        {"aaaaab", "aa", "a"},
        {"aabb", "ab", "a"},
        {"aaabbb", "ab", "b"},
        {"aabbab", "ab", "ba"},
        {"abababab", "aba", "b"},
        {"xaabaab", "aab", "a"},
        {"&amp;amp;amp;", "&amp;", "&"},
        {"abcabc", "abc", ""},
        {"aaabcbc", "abc", "a"},
        {"ababcc", "abc", "ab"},
        {"cabab", "ab", "b"},
        {"", "a", "b"},
        {"abc", "", "x"},
        {"a#b#", "#", "%23"},
        {"aaaa", "aaa", "aa"},
        {"baaaab", "aab", "ab"},
        {"abaabaab", "aab", "aa"},
        {"xyz", "q", "r"},
        {"%%2020", "%20", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.oldText, c.newText), NaiveReplaceAll(c.text, c.oldText, c.newText))
            << c.text << " / " << c.oldText << " / " << c.newText;
}

// Two letters are enough to build the overlaps where a single pass could miss a match that reaches
// back into text already written.
TEST(StrDiv, ReplaceAllEqualsRestartingReplacementOnEveryShortText) {
    const std::vector<std::pair<std::string, std::string>> rules = {{"aa", "a"},   {"ab", "a"},  {"ab", "b"},
                                                                    {"ab", "ba"},  {"aab", "b"}, {"aba", "a"},
                                                                    {"abb", "ba"}, {"aa", ""}};
    for (const auto& [oldText, newText] : rules) {
        for (int bits = 0; bits < (1 << 10); ++bits) {
            for (size_t length = 0; length <= 10; ++length) {
                std::string text;
                // The low bits of the number pick the letters, lowest bit first: bits 5 with
                // length 4 gives "baba". Ten bits and lengths 0 to 10 therefore cover each text of
                // a and b up to ten letters, the short ones several times over.
                for (size_t i = 0; i < length; ++i) text += (bits >> i) & 1 ? 'b' : 'a';
                ASSERT_EQ(ReplaceAll(text, oldText, newText), NaiveReplaceAll(text, oldText, newText))
                    << text << " / " << oldText << " / " << newText;
            }
        }
    }
}

// The reference cannot serve here, since each replacement leaves a new "#" to find. The expected
// text is written out instead: inserted text is not searched again.
TEST(StrDiv, ReplaceAllWithReplacementContainingTheOldTextReplacesOnce) {
    EXPECT_EQ(ReplaceAll("a#b#", "#", "##"), "a##b##");
}

// A percent sign without two hex digits after it stays as it is, together with the two characters
// that follow. So "%%41" keeps "%%4" and then "1", while in "%zz%41" the second escape starts
// after the spoilt one and becomes "A".
TEST(StrDiv, PercentDecode) {
    struct Case {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"a%20b", "a b"},   {"%41%42c", "ABc"}, {"%7e%7E", "~~"}, {"100%", "100%"}, {"1%2", "1%2"},
        {"%zz%41", "%zzA"}, {"%%41", "%%41"},   {"", ""},         {"%2", "%2"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentDecode(c.text), c.decoded) << c.text;
}

TEST(StrDiv, SmallConversions) {
    EXPECT_EQ(HashToEscape("a#b#"), "a%23b%23");
    EXPECT_EQ(BoolChar(true), '1');
    EXPECT_EQ(BoolChar(false), '0');
}

// Nine characters are refused, as is the empty name; a blank is allowed.
TEST(StrDiv, IsValidName) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"", false},     {"a.htm", true}, {"a<b", false}, {"a>b", false},
                 {"a*", false},   {"a?", false},   {"c:x", false}, {"a/b", false},
                 {"a\\b", false}, {"a\"b", false}, {"a|b", false}, {"a b", true}};
    for (const auto& c : cases) EXPECT_EQ(IsValidName(c.text), c.valid) << c.text;
}

// The last five characters of the stem count as a number if a "-" stands before them. Read in
// full, the number is replaced by the next one, padded to five digits: 99999 becomes 100000. Read
// only in part, as 12 in "12x45", the stem stays and the next value is appended, giving "-00013".
// In "a-123456" the character before the last five is "1", so a fresh "-00001" is added.
TEST(StrDiv, NextNumberedName) {
    struct Case {
        const char* path;
        const char* next;
    } cases[] = {
        {"", "document"},
        {"x.htm", "x-00001.htm"},
        {"x-00001.htm", "x-00002.htm"},
        {"a-12345.htm", "a-12346.htm"},
        {"a-123456.htm", "a-123456-00001.htm"},
        {"abc-12x45.htm", "abc-12x45-00013.htm"},  // the value read up to the bad character counts
        {"abc-x1234.htm", "abc-x1234-00001.htm"},
        {"c:\\x.y\\name", "c:\\x.y\\name-00001"},  // a dot in a directory is no extension
        {"/d/x.y/name", "/d/x.y/name-00001"},
        {"-12345", "-12345-00001"},  // the stem must be longer than 6
        {"ab-99999.htm", "ab-100000.htm"},
        {"ab-$00ff.htm", "ab-00256.htm"},  // "$" reads hexadecimal
        {"ab-$1g23.htm", "ab-$1g23-00002.htm"},
        {"ab-  123.htm", "ab-00124.htm"},  // leading blanks are skipped
        {"ab--0012", "ab--00011"},
        {"ab-1234 .htm", "ab-1234 -01235.htm"},
        {"ab-     .htm", "ab-     -00001.htm"},
        {"page.", "page-00001."},
    };
    for (const auto& c : cases) EXPECT_EQ(NextNumberedName(c.path), c.next) << c.path;
}

TEST(StrDiv, ValidDirName) {
    struct Case {
        // A std::string and not a const char*, because one case has a NUL in the middle; its
        // explicit length 14 is 9 characters, the NUL and 4 more.
        std::string text;
        std::string name;
    } cases[] = {
        {"a:b", "a-b"},
        {"My #1 page", "My -1 page"},
        {"a%20b", "a b"},
        {"line\r\nbreak", "line break"},
        {"a   \n  b", "a b"},
        {"?><|:/\\*\"", "---------"},
        {"../..", "..-.."},
        {"..", "-"},
        {".", "-"},
        {"", ""},
        {std::string(100, 'x'), std::string(57, 'x')},
        {"%2520", "%2520"},
        {std::string("evil.html\0.gif", 14), "evil.html-.gif"},  // a NUL would cut the name short
        {"a\tb\x01"
         "c\x1f\x7f",
         "a-b-c--"},
        // Cut at 57 bytes, but never inside a UTF-8 character: 56 ASCII bytes and a two-byte "ü".
        {std::string(56, 'x') + "\xC3\xBC", std::string(56, 'x')},
        {std::string(55, 'x') + "\xC3\xBC" + "y", std::string(55, 'x') + "\xC3\xBC"},
        {std::string(55, 'x') + "\xE2\x82\xAC", std::string(55, 'x')},  // a three-byte "€"
        {std::string(54, 'x') + "\xF0\x9F\x98\x80", std::string(54, 'x')},
        // Latin-1 bytes are not UTF-8: only the limit cuts them.
        {std::string(56, 'x') + "\xFC\xFC", std::string(56, 'x') + "\xFC"},
    };
    // Only the text "%20" becomes a blank, there is no general decoding: "%2520" comes back
    // unchanged. Names made of dots alone are replaced, but "../.." is harmless to that rule once
    // its slash is a "-".
    for (const auto& c : cases) EXPECT_EQ(ValidDirName(c.text), c.name) << c.text;
}

// An address loses directories from the middle, and shortening the result again goes further: the
// second case takes the first one's result and drops the host. Without enough slashes the cut is
// around the middle: of 20 characters, 5 before and 3 after position 10 give way to four dots,
// leaving 5 and 7. For "abc" that leaves only the dots.
TEST(StrDiv, ShortenForDisplay) {
    struct Case {
        const char* text;
        const char* shorter;
    } cases[] = {
        {"http://a.com/dir1/dir2/dir3/file.htm", "http://a.com/../dir3/file.htm"},
        {"http://a.com/../dir3/file.htm", "http://../dir3/file.htm"},
        {"http://a.com/d1/d2/", "http://../d2/"},
        {"a/b/c/d", "a/.."},                           // no second "/" after the dots: nothing left
        {"abcdefghijklmnopqrst", "abcde....nopqrst"},  // around the middle
        {"http://host/x.htm", "http:/.."},
        {"http://host/", "h....st/"},  // a trailing "/" is not counted
        {"abc", "...."},
        {"", "...."},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortenForDisplay(c.text), c.shorter) << c.text;
}

}  // namespace
}  // namespace tramel
