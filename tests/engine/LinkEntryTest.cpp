#include "engine/LinkEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tramel {
namespace {

const std::string kDeg(1, kLinkTableQuote);

// Makes a new object at each call, so two tables of equal content still have different pointers.
SharedLinkTable Table(EntryLinkTable table) {
    return std::make_shared<const EntryLinkTable>(std::move(table));
}

// An entry whose values hold the characters the format itself uses, such as semicolons, bars,
// commas, blanks, double quotes and kDeg, next to empty links. A field that is not quoted or
// escaped properly shifts the ones after it and spoils the round trip.
TLinkEntry FullEntry() {
    TLinkEntry e;
    e.address = "user:pw|http://h/a;b.cgi?x=1,2";
    e.referer = "http://h/ref;page.htm";
    e.compareFile = "/dl/old;copy.htm";
    e.target = "/dl/imp;ort/x, y.htm";
    e.dateDir = true;
    e.overwrite = true;
    e.freshness = "12/13/00 10:11:12";
    e.range = {true, false, 1000, 2000};
    e.level = 2;
    e.levelExtra = "must;contain";
    e.thumbnails = true;
    e.linkTable = Table({{"a.htm", "dir/b c.htm", "", "q\"uote.htm", "semi;colon", "deg" + kDeg + "ree"},
                         {"a.htm", "b c.htm", "x", "y", "z", "w"},
                         {"http://h/a.htm", "ohttp://h/b,c.htm", "k", "", kDeg + kDeg, "v"}});
    return e;
}

// The lines of a text of CR LF ended lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(LinkEntryTest, EveryFieldRoundTripsThroughWriterAndReader) {
    TLinkEntry e = FullEntry();
    EXPECT_EQ(ParseLinkEntry(WriteLinkEntry(e)), e);

    TLinkEntry bare;
    bare.address = "http://h/";
    bare.target = "/dl/";
    EXPECT_EQ(ParseLinkEntry(WriteLinkEntry(bare)), bare);
}

TEST(LinkEntryTest, ProducerFormIsWrittenExactly) {
    TLinkEntry e;
    e.address = "http://h/a.htm";
    e.target = "/dl/x/";
    e.overwrite = true;
    e.freshness = "1";
    e.level = 1;
    e.linkTable = Table({{"a.htm", "b c.htm"}, {"a.htm", "b%20c.htm"}, {}});
    // "b c.htm" is quoted for its blank and "b%20c.htm" needs no quotes. The empty third list
    // still leaves its pair of kDeg, and the line ends with a semicolon.
    EXPECT_EQ(WriteLinkEntry(e), "\"http://h/a.htm\";;;\"/dl/x/\";0;1;1;;1;0;" + kDeg + "a.htm,\"b c.htm\"" +
                                     kDeg + ";" + kDeg + "a.htm,b%20c.htm" + kDeg + ";" + kDeg + kDeg + ";");
}

TEST(LinkEntryTest, ReadsLinesOfOtherProducers) {
    // The quoted "2|abc" holds two values, the level 2 and the extra text "abc".
    std::string line = "\"http://h/a.htm\";\"http://h/\";;\"/dl/x/\";1;0;1;;\"2|abc\";1;" + kDeg +
                       "s1,\"s 2\"" + kDeg + ";" + kDeg + "p1,p2" + kDeg + ";" + kDeg + "l1,l2" + kDeg + ";";
    TLinkEntry e = ParseLinkEntry(line);
    EXPECT_EQ(e.address, "http://h/a.htm");
    EXPECT_EQ(e.referer, "http://h/");
    EXPECT_EQ(e.target, "/dl/x/");
    EXPECT_TRUE(e.dateDir);
    EXPECT_FALSE(e.overwrite);
    EXPECT_EQ(e.freshness, "1");
    EXPECT_EQ(e.level, 2);
    EXPECT_EQ(e.levelExtra, "abc");
    EXPECT_TRUE(e.thumbnails);
    ASSERT_TRUE(e.linkTable);
    EXPECT_EQ(e.linkTable->savelinks, (std::vector<std::string>{"s1", "s 2"}));
    EXPECT_EQ(e.linkTable->pagelinks, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(e.linkTable->loadinglinks, (std::vector<std::string>{"l1", "l2"}));
}

TEST(LinkEntryTest, MissingFieldsReadAsEmpty) {
    // The lines stop at different places, with or without semicolons behind the address; a field
    // that is not there reads like an empty one.
    for (std::string line : {"http://h/x", "http://a", "\"http://h/x\";", "http://h/x;;;;"}) {
        TLinkEntry e = ParseLinkEntry(line);
        EXPECT_EQ(e.target, "") << line;
        EXPECT_FALSE(e.thumbnails) << line;
        EXPECT_EQ(e.level, 0) << line;
        EXPECT_FALSE(e.linkTable) << line;
    }
    EXPECT_EQ(ParseLinkEntry("http://a").address, "http://a");
}

TEST(LinkEntryTest, BadNumbersReadAsZero) {
    // In "x|7" just the unreadable half becomes 0 and the 7 is kept; the level "abc" becomes 0
    // without disturbing the fields around it.
    TLinkEntry e = ParseLinkEntry("http://h/;;;/dl/;0;0;0;x|7;abc;0");
    EXPECT_EQ(e.level, 0);
    EXPECT_EQ(e.range, (ByteRange{false, false, 0, 7}));
}

TEST(LinkEntryTest, ByteRangeFormsRoundTrip) {
    // The text is an optional "(" for the first flag, an optional "-" for the second, then two
    // numbers around a bar. "(-5|7" therefore reads as true, true, 5 and 7.
    struct Case {
        std::string text;
        ByteRange range;
    } cases[] = {
        {"", {}},
        {"(1000|2000", {true, false, 1000, 2000}},
        {"-500|0", {false, true, 500, 0}},
        {"(-5|7", {true, true, 5, 7}},
        {"0|12", {false, false, 0, 12}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseByteRange(c.text), c.range) << c.text;
        EXPECT_EQ(FormatByteRange(c.range), c.text) << c.text;
    }
    // Without any bytes the flags are dropped. This stands outside the table because the empty
    // text reads back as a range with both flags off.
    EXPECT_EQ(FormatByteRange({true, true, 0, 0}), "");
}

// The children of one page stand one after another in a file: read back, they share one table.
TEST(LinkEntryTest, ReaderSharesTheTableOfConsecutiveEntries) {
    TLinkEntry a = FullEntry(), b = FullEntry(), c = FullEntry(), d = FullEntry();
    b.address = "http://h/b";
    c.linkTable = Table({{"other"}, {"o"}, {"http://h/o"}});
    d.linkTable = nullptr;
    LinkEntryReader reader;
    std::vector<TLinkEntry> read;
    for (const TLinkEntry* e : {&a, &b, &c, &d}) read.push_back(*reader.Read(WriteLinkEntry(*e)));
    EXPECT_EQ(read, (std::vector<TLinkEntry>{a, b, c, d}));
    EXPECT_EQ(read[0].linkTable, read[1].linkTable) << "one object for both";
    EXPECT_NE(read[1].linkTable, read[2].linkTable);
    EXPECT_FALSE(read[3].linkTable);
}

// A table line is no entry; an entry naming a table no line gave goes on without one.
TEST(LinkEntryTest, TableLinesAreKeptForTheEntriesThatReferToThem) {
    TLinkEntry a = FullEntry(), b = FullEntry();
    b.address = "http://h/b";
    b.linkTable = a.linkTable;
    LinkEntryFileWriter writer;
    std::string lines = writer.Lines(a);
    lines += writer.Lines(b);
    ASSERT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3);
    std::vector<std::string> split = SplitLines(lines);
    EXPECT_TRUE(IsLinkTableLine(split[0]));
    EXPECT_FALSE(IsLinkTableLine(split[1]));
    EXPECT_FALSE(IsLinkTableLine(WriteLinkEntry(a)));
    LinkEntryReader reader;
    EXPECT_EQ(reader.Read(split[0]), std::nullopt);
    std::optional<TLinkEntry> readA = reader.Read(split[1]), readB = reader.Read(split[2]);
    ASSERT_TRUE(readA && readB);
    EXPECT_EQ(*readA, a);
    EXPECT_EQ(*readB, b);
    EXPECT_EQ(readA->linkTable, readB->linkTable);

    std::optional<TLinkEntry> orphan = LinkEntryReader().Read(split[2]);
    ASSERT_TRUE(orphan);
    EXPECT_FALSE(orphan->linkTable);
    EXPECT_EQ(orphan->address, "http://h/b");
}

TEST(LinkEntryTest, EntriesAreEqualByTheContentOfTheirTables) {
    TLinkEntry a = FullEntry(), b = FullEntry();
    // The pointers differ although the contents are equal, so the entries can be equal only if
    // their tables are compared by content.
    EXPECT_NE(a.linkTable, b.linkTable);
    EXPECT_EQ(a, b);
    // An empty table and, below, no table at all both differ from a filled one.
    b.linkTable = Table({});
    EXPECT_NE(a, b);
    b.linkTable = nullptr;
    EXPECT_NE(a, b);
    b = a;
    b.thumbnails = false;
    EXPECT_NE(a, b);
}

TEST(LinkEntryTest, LoginSplitOffTheAddress) {
    struct Case {
        std::string address;
        // All three are empty where no login is expected. A login without a colon has an empty
        // password, which is not the same as none.
        std::optional<std::string> user, password, url;
    } cases[] = {
        {"joe:s3:cr;et|http://h/x", "joe", "s3:cr;et", "http://h/x"},  // the password keeps its colons
        {"joe|ftp://h/x", "joe", "", "ftp://h/x"},
        {"joe:a|b|https://h/x", "joe", "a|b", "https://h/x"},  // the last bar before the scheme ends it
        {"http://h/x?q=a|b://c", std::nullopt, std::nullopt, std::nullopt},  // the bar stands after "://"
        {"a|b", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<AddressLogin> login = SplitLogin(c.address);
        // Stops the test on a mismatch, so the values below are read only when both sides have
        // them.
        ASSERT_EQ(login.has_value(), c.user.has_value()) << c.address;
        if (!login) continue;
        EXPECT_EQ(login->user, *c.user) << c.address;
        EXPECT_EQ(login->password, *c.password) << c.address;
        EXPECT_EQ(login->url, *c.url) << c.address;
    }
}

TEST(LinkEntryTest, DoubleQuoteInAUrlTravelsEscapedAndKeepsTheOtherFields) {
    TLinkEntry e;
    e.address = "http://h/a\"b.htm";
    e.target = "/dl/x";
    e.overwrite = true;
    TLinkEntry back = ParseLinkEntry(WriteLinkEntry(e));
    // The address does not come back as it was: its quote stays %22. In a link list a quote is
    // doubled instead and returns unchanged, as the full round trip shows.
    EXPECT_EQ(back.address, "http://h/a%22b.htm");
    EXPECT_EQ(back.target, "/dl/x");
    EXPECT_TRUE(back.overwrite);
}

TEST(LinkEntryTest, AddressCaptionWithoutLogin) {
    struct Case {
        std::string line, caption;
    } cases[] = {
        {"\"me:pw|http://h/x\";;;\"/dl/\"", "http://h/x"},
        {"me:pw|https://h/x;;", "https://h/x"},
        {"\"a|b\";;", "a|b"},                              // no "://" after the bar
        {"http://h/x?q=a|b://c", "http://h/x?q=a|b://c"},  // the bar stands after "://"
    };
    for (const auto& c : cases) EXPECT_EQ(eintragsplit(ParseLinkEntry(c.line)), c.caption) << c.line;
}

TEST(LinkEntryTest, AcceptedSchemesInAnyCase) {
    // A login prefix is skipped before the scheme is looked at, and upper and lower case make no
    // difference.
    for (std::string address : {"http://h/", "HTTPS://h/", "u:p|Https://h/", "ftp://h/", "FILE:///x"})
        EXPECT_TRUE(HasEntryScheme(address)) << address;
    for (std::string address : {"mailto:a@b", "javascript:x()", "h/x.htm", ""})
        EXPECT_FALSE(HasEntryScheme(address)) << address;
}

TEST(LinkEntryTest, CommaTextQuotesWhatWouldSplit) {
    // A quote inside an item is doubled and the item quoted, so f"g becomes "f""g"; an empty item
    // becomes a pair of quotes so that it is not lost.
    EXPECT_EQ(CommaText({"a", "b c", "d,e", "f\"g", ""}), "a,\"b c\",\"d,e\",\"f\"\"g\",\"\"");
    std::vector<std::string> items = {"a", "b c", "d,e", "f\"g", "", "\t", "x"};
    EXPECT_EQ(ReadCommaText(CommaText(items)), items);
}

TEST(LinkEntryTest, CommaTextReaderSplitsAtCommasAndBlanks) {
    EXPECT_EQ(ReadCommaText("a b,c"), (std::vector<std::string>{"a", "b", "c"}));
    // Blanks around a comma add no items, whereas two commas in a row, as in the next line, hold
    // an empty one between them.
    EXPECT_EQ(ReadCommaText("  a , b "), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ReadCommaText("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    // Empty text means no items at all, unlike a list with one empty item, which is written as a
    // pair of quotes.
    EXPECT_EQ(ReadCommaText(""), (std::vector<std::string>{}));
    EXPECT_EQ(ReadCommaText("\"x,y\""), (std::vector<std::string>{"x,y"}));
}

}  // namespace
}  // namespace tramel
