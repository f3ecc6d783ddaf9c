/*
 * Checks how newlocalizeLinks puts the saved names or full addresses of a link table into a page,
 * comparing bytes. Small named cases fix single rules, and PlainRewrite below restates the whole
 * rule in slow, simple code. Random pages and tables then go through both, and the two results
 * must be equal. The order of table entries and the order of delimiter forms both affect the
 * output, so the tests keep them significant. newlocalizeLinks also changes the table it is given,
 * which is why tables are built afresh or copied before a call.
 */
#include "pages/links/PageRewriter.h"

#include <gtest/gtest.h>

#include <random>

#include "PagesTestSupport.h"

namespace tramel::test {
namespace {

struct Case {
    const char* name;
    std::vector<Row> table;
    std::string source;
    bool removeScripts;
    std::string expected;
};

// Each instance builds its own table from the rows, because the call under test may remove entries
// from it.
class RewriteCase : public testing::TestWithParam<Case> {};

TEST_P(RewriteCase, WritesThePage) {
    LinkTable table = TableOf(GetParam().table);
    EXPECT_EQ(newlocalizeLinks(GetParam().source, table, GetParam().removeScripts), GetParam().expected);
}

// The three texts are the link as written in the page, its full address and the name to write
// instead. "Z" as the third text means there is no saved file: the full address is written, and
// the entry is gone from the table afterwards.
const Row kPic = {"pics/a.gif", "http://h/dir/pics/a.gif", "index.html-img/a.gif"};
const Row kPage = {"x.html", "http://h/dir/x.html", "index.html-links/x.html"};
const Row kAbsolute = {"y.html", "http://h/dir/y.html", "Z"};

// A link counts when the characters around it are one of the pairs in kForms below, tried in that
// order. In SingleQuotesAndTabs the pair quote and tab comes before quote and quote, so the second
// x.html is replaced first; the search goes on behind it and the first one stays. Text ended by
// "<" is copied, while text ended by ">" or by the end of the page is treated like a tag, hence
// the differing results for "=x.html".
INSTANTIATE_TEST_SUITE_P(
    Rules, RewriteCase,
    testing::Values(
        Case{"QuotedValue", {kPic}, "<img src=\"pics/a.gif\">", false, "<img src=\"index.html-img/a.gif\">"},
        Case{"UnquotedBeforeClose", {kPic}, "<img src=pics/a.gif>", false, "<img src=index.html-img/a.gif>"},
        Case{"KeepsFragment",
             {kPage},
             "<a href=\"x.html#part\">",
             false,
             "<a href=\"index.html-links/x.html#part\">"},
        Case{"EveryOccurrence",
             {kPic},
             "<img src=\"pics/a.gif\" lowsrc=\"pics/a.gif\">",
             false,
             "<img src=\"index.html-img/a.gif\" lowsrc=\"index.html-img/a.gif\">"},
        Case{"SingleQuotesAndTabs",
             {kPage},
             "<a href='x.html'\tb='x.html\t'>",
             false,
             "<a href='x.html'\tb='index.html-links/x.html\t'>"},
        Case{"RewriteOnlyToAddress", {kAbsolute}, "<a href=y.html>", false, "<a href=http://h/dir/y.html>"},
        // The first form in order wins, wherever it stands; the rest of the tag goes on from there.
        Case{"FormOrderWins",
             {kPage},
             "<a href=x.html title=\"x.html\">",
             false,
             "<a href=x.html title=\"index.html-links/x.html\">"},
        Case{"CaseMatters", {kPage}, "<a href=\"X.html\">", false, "<a href=\"X.html\">"},
        Case{"TextCopied", {kPage}, "see =x.html there<p>", false, "see =x.html there<p>"},
        Case{
            "TextEndedByCloseIsRewritten", {kPage}, "see =x.html >", false, "see =index.html-links/x.html >"},
        Case{"RestOfPageIsRewritten", {kPage}, "<p>end =x.html ", false, "<p>end =index.html-links/x.html "},
        Case{
            "UnclosedTagIsATag", {kPage}, "<a href=x.html <p>", false, "<a href=index.html-links/x.html <p>"},
        Case{"BaseDropped",
             {},
             "<head><base href=\"http://o/\"><BASE\nhref=x><base></head>",
             false,
             "<head><BASE\nhref=x><base></head>"},
        Case{"ScriptsCommented",
             {},
             "<script src=\"a.js\"></script><SCRIPT>go()</SCRIPT>",
             true,
             "<!-- Tramel Comment <script src=\"a.js\"><!-- Tramel Comment </script> Tramel Comment //-->"
             "<SCRIPT>go()<!-- Tramel Comment </SCRIPT> Tramel Comment //-->"},
        Case{"ScriptsKept", {}, "<script src=\"a.js\"></script>", false, "<script src=\"a.js\"></script>"},
        Case{"NoTextEntriesIgnored", {{"Z", "http://h/", "x"}}, "<a href=\"Z\">", false, "<a href=\"Z\">"},
        // Each entry works on the tag as the earlier entries left it.
        Case{"LaterEntrySeesReplacement",
             {{"my%20pic.gif", "u1", "index.html-img/my pic.gif"},
              {"pic.gif", "u2", "index.html-img/pic.gif"}},
             "<img src=my%20pic.gif>",
             false,
             "<img src=index.html-img/my index.html-img/pic.gif>"},
        Case{"EarlierEntryNotRevisited",
             {{"pic.gif", "u2", "index.html-img/pic.gif"},
              {"my%20pic.gif", "u1", "index.html-img/my pic.gif"}},
             "<img src=my%20pic.gif>",
             false,
             "<img src=index.html-img/my pic.gif>"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PageRewriter, RemovesRewriteOnlyEntries) {
    LinkTable table = TableOf({kPage, kAbsolute, kOwnEntry});
    newlocalizeLinks("<a href=y.html>", table, false);
    // The entry with "Z" in its third text is gone even though it was used. kOwnEntry has "Z" in
    // its first text and a real saved name, so it stays.
    EXPECT_EQ(Rows(table), (std::vector<Row>{kPage, kOwnEntry}));
}

// The rewriting rule read as plainly as possible: every entry in turn, every form in turn.
std::string PlainRewrite(std::string_view source, const LinkTable& table) {
    // Each form is the character before the link and the one after it. Their order is the
    // priority: an earlier form wins even if a later one would match further left in the tag.
    static const char* kForms[] = {"\"\"", "  ", "= ",  "\"#", " #",  "=#",
                                   "=>",   " >", "'\t", "''",  " \t", "=\t"};
    auto rewriteTag = [&table](std::string t) {
        for (size_t j = 0; j < table.pagelinks.size(); ++j) {
            const std::string& link = table.pagelinks[j];
            // "Z" stands for an entry without link text. A text as long as the tag or longer can't
            // fit with a character on both sides; the length compared is that of the tag as
            // earlier entries left it.
            if (link == "Z" || link.size() >= t.size()) continue;
            const std::string& replacement =
                table.savelinks[j] == "Z" ? table.loadinglinks[j] : table.savelinks[j];
            std::string r;
            // Each hit moves the text up to the replacement into r and cuts it from t, so this
            // entry does not search its own replacement. The closing delimiter stays in t and can
            // open the next hit: with link "ab", the text "ab"ab" in quotes has three quotes and
            // two hits. As each round shortens t, the loop ends.
            for (;;) {
                size_t p = std::string::npos;
                for (const char* form : kForms) {
                    p = t.find(form[0] + link + form[1]);
                    if (p != std::string::npos) break;
                }
                if (p == std::string::npos) break;
                r += t.substr(0, p + 1) + replacement;
                t.erase(0, p + 1 + link.size());
            }
            // Joined again before the next entry, which therefore also sees what this one wrote,
            // as in LaterEntrySeesReplacement.
            t = r + t;
        }
        // The test comes after the rewriting and wants lower case and a blank, so <BASE and <base>
        // are kept.
        return t.find("<base ") == std::string::npos ? t : std::string();
    };
    std::string out, buffer;
    for (char c : source) {
        if (c == '<') {
            // A new "<" ends what was collected. If that began with "<" it is an unclosed tag and
            // is rewritten; otherwise it is text between tags and is copied.
            if (!buffer.empty()) out += buffer[0] == '<' ? rewriteTag(buffer) : buffer;
            buffer = "<";
            continue;
        }
        buffer += c;
        if (c == '>') {
            out += rewriteTag(buffer);
            buffer.clear();
        }
    }
    // The remainder goes through the rewriting even when it is plain text, as
    // RestOfPageIsRewritten expects.
    return out + rewriteTag(buffer);
}

// The one-pass search must give exactly what the plain rule gives, odd corners included.
TEST(PageRewriter, SameBytesAsThePlainRule) {
    // The fixed seed makes repeated runs of one build take the same rounds, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    // The first six words serve as link texts and overlap one another; "a b" and "a=b" even
    // contain delimiters. Sources draw on the whole list, so links, delimiters and tag ends meet
    // in odd ways.
    const std::vector<std::string> words = {"a", "b", "ab", "a b", "a=b", "x.gif", "<",  ">",      "\"", "'",
                                            " ", "=", "#",  "\t",  "a#",  "b>",    "'a", "\"ab\"", "=a "};
    auto pick = [&](size_t n) { return random() % n; };
    int rewritten = 0;
    for (int round = 0; round < 3000; ++round) {
        LinkTable table;
        const size_t entries = pick(6);
        for (size_t i = 0; i < entries; ++i) {
            std::string link = words[pick(6)] + (pick(2) ? words[pick(6)] : "");
            // About one entry in three has no saved name and so writes its address instead.
            AddLink(table, link, "U" + words[pick(words.size())],
                    pick(3) ? words[pick(words.size())] + "L" : "Z");
        }
        std::string source;
        for (size_t n = pick(30); n > 0; --n) source += words[pick(words.size())];
        const std::string expected = PlainRewrite(source, table);
        LinkTable copy = table;
        ASSERT_EQ(newlocalizeLinks(source, copy, false), expected) << "source: " << source;
        rewritten += expected != source;
    }
    EXPECT_GT(rewritten, 500);  // the cases do reach the replacing paths
}

// Thousands of link texts in one tag, one text repeated in the last form, a long text among blanks.
TEST(PageRewriter, LargeTags) {
    LinkTable table;
    std::string many = "<meta content=\"", manyExpected = many;
    for (int i = 0; i < 1000; ++i) {
        const std::string link = "p" + std::to_string(i) + ".html";
        AddLink(table, link, "http://h/dir/" + link, "index.html-links/" + link);
        // One blank stands between neighbours, so it closes one link and opens the next. The blank
        // added before the final quote in the call closes the last link.
        many += " " + link;
        manyExpected += " index.html-links/" + link;
    }
    const std::string longLink(500, 'x');
    AddLink(table, longLink, "http://h/dir/" + longLink, "Z");
    // "=" before and a tab after is the last form in the list, so each of the 1000 hits comes
    // after the eleven other forms have found nothing.
    std::string late = "<p", lateExpected = late;
    for (int i = 0; i < 1000; ++i) {
        late += " a=p7.html\t";
        lateExpected += " a=index.html-links/p7.html\t";
    }
    // Each of the 2000 blanks could open the form blank and blank, yet just the last one is
    // followed by the 500 characters of the link. The entry has no saved name, so its address is
    // written.
    const std::string blanks = "<p" + std::string(2000, ' ') + longLink + " >";
    const std::string blanksExpected = "<p" + std::string(2000, ' ') + "http://h/dir/" + longLink + " >";
    EXPECT_EQ(newlocalizeLinks(many + " \">" + late + ">" + blanks, table, false),
              manyExpected + " \">" + lateExpected + ">" + blanksExpected);
}

// Long tags naming many entries, whose replacements bring up and spoil places of one another.
TEST(PageRewriter, SameBytesAsThePlainRuleInLongTags) {
    std::mt19937 random(23);
    // There is no "<" here, so a page has a single tag start, and every part of it ends at ">" or
    // at the end of the page. Both ways lead to the rewriting and none to plain copying.
    const std::vector<std::string> words = {"a",  "b", "ab", "a b", "ba", "=", " ",
                                            "\"", "'", "#",  "\t",  ">",  "a="};
    auto pick = [&](size_t n) { return random() % n; };
    for (int round = 0; round < 400; ++round) {
        LinkTable table;
        for (size_t i = pick(12) + 1; i > 0; --i) {
            std::string link = words[pick(5)] + (pick(2) ? words[pick(5)] : "");
            std::string save;
            // A saved name has up to three words. With none the link is replaced by nothing, which
            // can bring its neighbours together into a new link for a later entry.
            for (size_t n = pick(4); n > 0; --n) save += words[pick(words.size())];
            AddLink(table, link, "U" + link, pick(4) ? save : "Z");
        }
        std::string source = "<p";
        for (size_t n = pick(400); n > 0; --n) source += words[pick(words.size())];
        if (pick(2)) source += ">";
        const std::string expected = PlainRewrite(source, table);
        LinkTable copy = table;
        ASSERT_EQ(newlocalizeLinks(source, copy, false), expected) << "source: " << source;
    }
}

}  // namespace
}  // namespace tramel::test
