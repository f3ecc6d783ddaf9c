/*
 * Runs small HTML pages through the link extraction and compares the resulting table row by row:
 * the link as the page writes it, the address to fetch, and the path of the saved copy. A
 * parameter list holds the rules for single pages, each case with its page, its settings and its
 * expected rows. The tests after it pass in a parent's table, or hand the extracted table on to
 * newlocalizeLinks and compare the rewritten page, because some errors show only there. The
 * remaining ones check the item list, the keep-alive calls and the way the configuration becomes
 * rules.
 */
#include "pages/links/LinkExtraction.h"

#include <gtest/gtest.h>

#include "PagesTestSupport.h"
#include "pages/links/PageRewriter.h"

namespace tramel::test {
namespace {

// Level 1 follows the page's links. Thumbnails are off, so images get no row at all, while a
// stylesheet keeps a row that leads to its online address.
const LinkRules kFollow{.level = 1};
// With thumbnails on, images, stylesheets and other files the page loads are saved too, under
// index.html-img/ instead of index.html-links/.
const LinkRules kThumbs{.level = 1, .loadThumbnails = true};
// At level 0 an ordinary link is not followed. Its row has "Z" in place of a saved path, which
// means that the link is only rewritten to its full online address. Frames are fetched all the
// same.
const LinkRules kLevel0{.level = 0};
const LinkRules kLevel0Placeholders{.level = 0, .placeholders = true};
// Placeholders are allowed but the level still permits following, so these cases show that a
// followed link gets no mark.
const LinkRules kPlaceholders{.level = 1, .placeholders = true};

// One page with its rules and expected table. The name becomes the end of the test's name, so it
// must be unique and made of letters, digits or underscores, as GoogleTest demands. The page is a
// std::string because one case puts it together from kLongName.
struct Case {
    const char* name;
    std::string html;
    LinkRules rules;
    // The rows run from the last link of the page to the first, because the items are walked from
    // the end: for the links p, then q, the row of q comes first. New cases must list their rows
    // in this order.
    std::vector<Row> rows;  // before the page's own entry
};

// Adds nothing of its own; it gives TEST_P and the list of cases a common fixture with Case as the
// parameter type.
class ExtractionCase : public testing::TestWithParam<Case> {};

TEST_P(ExtractionCase, BuildsTheTable) {
    const Case& c = GetParam();
    std::vector<Row> expected = c.rows;
    // The page's own entry closes the table even when no link was found, so a case with an empty
    // row list still expects this one row.
    expected.push_back(kOwnEntry);
    // Whole tables are compared, so a missing row, an extra one or a changed order fails the case,
    // not just a wrong field.
    EXPECT_EQ(Rows(Extract(c.html, c.rules)), expected);
}

// Seven tags, each naming its file in its own way, with unquoted attributes and a mixed-case rel
// value. The same page is used with thumbnails off and on, so the two cases differ by one flag:
// three rows against seven. The area link b.html is among the rows that appear only with
// thumbnails on.
const std::string kMixed =
    "<img src=a.gif><area href=b.html><input src=c.gif><body background=d.gif>"
    "<link rel=StyleSheet href=e.css><a href=f.html><frame src=g.html>";
// With ".html" behind it the name has 75 characters. The saved name keeps the first 57, so the
// extension is cut off as well.
const std::string kLongName(70, 'n');

// Names are given out in the order of the walk, from the end of the page. In NameUniqueAmongAll
// the last link takes x-00001.html, the middle one x.html, and the first, which also wants x.html,
// finds both taken and becomes x-00002.html. The query is left out of a saved name, so
// viewtopic.php?t=2 takes viewtopic.php and t=1, met later, viewtopic-00001.php. A link ending in
// a slash has no file name and is saved as document.htm. The function at the end turns each case's
// name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Rules, ExtractionCase,
    testing::Values(
        Case{"RelativeAgainstPage",
             "<a href=\"a.html\">",
             kFollow,
             {{"a.html", "http://h/dir/a.html", "index.html-links/a.html"}}},
        Case{"BaseInHead",
             "<head><base href=\"http://o/x/\"></head><a href=\"a.html\">",
             kFollow,
             {{"a.html", "http://o/x/a.html", "index.html-links/a.html"}}},
        Case{"BaseAfterHeadIgnored",
             "<head></head><base href=\"http://o/x/\"><a href=\"a.html\">",
             kFollow,
             {{"a.html", "http://h/dir/a.html", "index.html-links/a.html"}}},
        Case{"LowsrcFirst",
             "<img src=\"a.gif\" lowsrc=\"a-low.gif\">",
             kThumbs,
             {{"a-low.gif", "http://h/dir/a-low.gif", "index.html-img/a-low.gif"},
              {"a.gif", "http://h/dir/a.gif", "index.html-img/a.gif"}}},
        // The stylesheet is not loaded, so its link leads to the online copy.
        Case{"ThumbnailsOff",
             kMixed,
             kFollow,
             {{"g.html", "http://h/dir/g.html", "index.html-links/g.html"},
              {"f.html", "http://h/dir/f.html", "index.html-links/f.html"},
              {"e.css", "http://h/dir/e.css", "Z"}}},
        Case{"ThumbnailsOn",
             kMixed,
             kThumbs,
             {{"g.html", "http://h/dir/g.html", "index.html-links/g.html"},
              {"f.html", "http://h/dir/f.html", "index.html-links/f.html"},
              {"e.css", "http://h/dir/e.css", "index.html-img/e.css"},
              {"d.gif", "http://h/dir/d.gif", "index.html-img/d.gif"},
              {"c.gif", "http://h/dir/c.gif", "index.html-img/c.gif"},
              {"b.html", "http://h/dir/b.html", "index.html-links/b.html"},
              {"a.gif", "http://h/dir/a.gif", "index.html-img/a.gif"}}},
        Case{"Level0RewriteOnly", "<a href=\"x.html\">", kLevel0, {{"x.html", "http://h/dir/x.html", "Z"}}},
        Case{"Level0Placeholder",
             "<a href=\"x.php\">",
             kLevel0Placeholders,
             {{"x.php", "ohttp://h/dir/x.php", "index.html-links/x.php.html"}}},
        Case{"FrameIgnoresLevel0",
             "<frame src=\"f.html\">",
             kLevel0,
             {{"f.html", "http://h/dir/f.html", "index.html-links/f.html"}}},
        Case{"FragmentDropped",
             "<a href=\"page.html#top\">",
             kFollow,
             {{"page.html", "http://h/dir/page.html", "index.html-links/page.html"}}},
        // A followed page is followed whatever fragment its link names; only a link that is not
        // followed gets a placeholder, and the plain link to the same page shares the entry.
        Case{"FragmentFollowedWithPlaceholdersOn",
             "<a href=\"page.html#top\">",
             kPlaceholders,
             {{"page.html", "http://h/dir/page.html", "index.html-links/page.html"}}},
        Case{"FragmentAndPlainLinkOneFollowedEntry",
             "<a href=\"page.html\"><a href=\"page.html#top\">",
             kPlaceholders,
             {{"page.html", "http://h/dir/page.html", "index.html-links/page.html"}}},
        Case{"FragmentBeyondTheLevelMarked",
             "<a href=\"page.html#top\">",
             kLevel0Placeholders,
             {{"page.html", "ohttp://h/dir/page.html", "index.html-links/page.html"}}},
        Case{"InPageAnchorLeftAlone", "<a href=\"#top\"><img src=\"#pic\">", kThumbs, {}},
        Case{"InPageAnchorWithPlaceholders", "<a href=\"#top\">", kLevel0Placeholders, {}},
        Case{"MailAndScript", "<a href=\"mailto:x@y\"><a href=\"JavaScript:go()\">", kFollow, {}},
        Case{"SameTextOnce",
             "<a href=\"x.html\"><a href=\"x.html\">",
             kFollow,
             {{"x.html", "http://h/dir/x.html", "index.html-links/x.html"}}},
        Case{"SameUrlTwoTexts",
             "<a href=\"x.html\"><a href=\"./x.html\">",
             kFollow,
             {{"./x.html", "http://h/dir/./x.html", "index.html-links/x.html"},
              {"x.html", "http://h/dir/x.html", "index.html-links/x-00001.html"}}},
        // The walk that compares only the entries after a match would give x-00001.html twice.
        Case{"NameUniqueAmongAll",
             "<a href=\"./x.html\"><a href=\"x.html\"><a href=\"x-00001.html\">",
             kFollow,
             {{"x-00001.html", "http://h/dir/x-00001.html", "index.html-links/x-00001.html"},
              {"x.html", "http://h/dir/x.html", "index.html-links/x.html"},
              {"./x.html", "http://h/dir/./x.html", "index.html-links/x-00002.html"}}},
        // Links whose names are the same before numbering, among a link that names a number itself.
        Case{
            "SharedNamesNumbered",
            "<a href=\"/post/1/\"><a href=\"viewtopic.php?t=1\"><a href=\"/post/2/\">"
            "<a href=\"document-00001.htm\"><img src=\"pic.gif?2\"><a href=\"viewtopic.php?t=2\">"
            "<a href=\"/post/3/\"><img src=\"pic.gif?1\">",
            {.level = 2, .loadThumbnails = true},
            {{"pic.gif?1", "http://h/dir/pic.gif?1", "index.html-img/pic.gif"},
             {"/post/3/", "http://h/post/3/", "index.html-links/document.htm"},
             {"viewtopic.php?t=2", "http://h/dir/viewtopic.php?t=2", "index.html-links/viewtopic.php"},
             {"pic.gif?2", "http://h/dir/pic.gif?2", "index.html-img/pic-00001.gif"},
             {"document-00001.htm", "http://h/dir/document-00001.htm", "index.html-links/document-00001.htm"},
             {"/post/2/", "http://h/post/2/", "index.html-links/document-00002.htm"},
             {"viewtopic.php?t=1", "http://h/dir/viewtopic.php?t=1", "index.html-links/viewtopic-00001.php"},
             {"/post/1/", "http://h/post/1/", "index.html-links/document-00003.htm"}}},
        Case{"QueryNotInName",
             "<a href=\"search.cgi?q=1\">",
             kFollow,
             {{"search.cgi?q=1", "http://h/dir/search.cgi?q=1", "index.html-links/search"}}},
        Case{"ProgramExtensionAnyCase",
             "<a href=\"RUN.EXE\">",
             kFollow,
             {{"RUN.EXE", "http://h/dir/RUN.EXE", "index.html-links/RUN"}}},
        Case{
            "SelfLink", "<a href=\"index.html\">", kFollow, {{"index.html", "http://h/dir/index.html", "Z"}}},
        Case{"ScriptSkipped",
             "<script><a href=\"in.html\"></script><a href=\"out.html\">",
             kFollow,
             {{"out.html", "http://h/dir/out.html", "index.html-links/out.html"}}},
        Case{"OtherServerDropped",
             "<a href=\"http://other/a.html\"><a href=\"HTTP://other/b.html\"><a "
             "href=\"https://other/c.html\">"
             "<a href=\"http://h/d.html\">",
             LinkRules{.level = 1, .sameServerOnly = true},
             {{"http://h/d.html", "http://h/d.html", "index.html-links/d.html"}}},
        Case{"SchemeRelativeOtherServerDropped",
             "<a href=\"//other/x.html\"><a href=\"//h/y.html\">",
             LinkRules{.level = 1, .sameServerOnly = true},
             {{"//h/y.html", "http://h/y.html", "index.html-links/y.html"},
              {"//other/x.html", "http://other/x.html", "Z"}}},
        // The filters judge the address that would be fetched, whatever blanks stand before it.
        Case{"BlankBeforeSchemeOtherServerDropped",
             "<a href=\" https://other/x.html\"><a href=\" http://h/y.html\">",
             LinkRules{.level = 1, .sameServerOnly = true},
             {{" http://h/y.html", "http://h/y.html", "index.html-links/y.html"},
              {" https://other/x.html", "https://other/x.html", "Z"}}},
        Case{"BaseOnOtherServerDropped",
             "<head><base href=\"http://o/x/\"></head><a href=\"a.html\"><a href=\"http://h/b.html\">",
             LinkRules{.level = 1, .sameServerOnly = true},
             {{"http://h/b.html", "http://h/b.html", "index.html-links/b.html"},
              {"a.html", "http://o/x/a.html", "Z"}}},
        Case{"BlankBeforeQueryLinkDropped",
             "<a href=\" x.html?a=1\">",
             LinkRules{.level = 1, .avoidQueries = true},
             {{" x.html?a=1", "http://h/dir/x.html?a=1", "Z"}}},
        Case{"OtherServerPlaceholder",
             "<frame src=\"http://other/f.html\">",
             LinkRules{.level = 1, .sameServerOnly = true, .placeholders = true},
             {{"http://other/f.html", "ohttp://other/f.html", "index.html-links/f.html"}}},
        Case{"LongNameCut",
             "<a href=\"" + kLongName + ".html\">",
             kFollow,
             {{kLongName + ".html", "http://h/dir/" + kLongName + ".html",
               "index.html-links/" + kLongName.substr(0, 57)}}},
        Case{"FormActionRewriteOnly",
             "<form action=\"post.cgi\"><form action=\"http://x/y\">",
             kFollow,
             {{"post.cgi", "http://h/dir/post.cgi", "Z"}}},
        Case{"MustContain",
             "<a href=\"keep.html?a&amp;b\"><a href=\"drop.html\">",
             LinkRules{.level = 1, .mustContain = "a&b"},
             {{"drop.html", "http://h/dir/drop.html", "Z"},
              {"keep.html?a&amp;b", "http://h/dir/keep.html?a&b", "index.html-links/keep.html"}}},
        Case{"TypeRuleBelowLevel2",
             "<a href=\"x.zip\"><a href=\"sub/\"><a href=\"Y.HTML\">",
             LinkRules{.level = 1, .selectedPatterns = "*.html;*.gif"},
             {{"Y.HTML", "http://h/dir/Y.HTML", "index.html-links/Y.HTML"},
              {"sub/", "http://h/dir/sub/", "Z"},
              {"x.zip", "http://h/dir/x.zip", "Z"}}},
        Case{"DirectoryLinkKeptByStar",
             "<a href=\"sub/\"><a href=\"x.zip\">",
             LinkRules{.level = 1, .selectedPatterns = "*"},
             {{"x.zip", "http://h/dir/x.zip", "index.html-links/x.zip"},
              {"sub/", "http://h/dir/sub/", "index.html-links/document.htm"}}},
        Case{"DirectoryLinkPlaceholderTakesTheDefaultName",
             "<a href=\"sub/\">",
             kLevel0Placeholders,
             {{"sub/", "ohttp://h/dir/sub/", "index.html-links/document.htm"}}},
        // "%00" decoded must neither hide the real type nor cut the saved name short.
        Case{"ControlBytesInAName",
             "<a href=\"evil.html%00.gif\"><a href=\"a%01b.gif\">",
             LinkRules{.level = 1, .selectedPatterns = "*.gif"},
             {{"a%01b.gif", "http://h/dir/a%01b.gif", "index.html-links/a-b.gif"},
              {"evil.html%00.gif", "http://h/dir/evil.html%00.gif", "index.html-links/evil.html-.gif"}}},
        Case{"AnyTypeFromLevel2",
             "<a href=\"x.zip\">",
             LinkRules{.level = 2, .selectedPatterns = "*.html"},
             {{"x.zip", "http://h/dir/x.zip", "index.html-links/x.zip"}}},
        Case{"QueryRule",
             "<a href=\"x.html?a=1\">",
             LinkRules{.level = 1, .avoidQueries = true},
             {{"x.html?a=1", "http://h/dir/x.html?a=1", "Z"}}},
        Case{"InlineFrameMarkK",
             "<iframe src=\"i.html\"><layer src=\"l.html\">",
             kLevel0Placeholders,
             {{"l.html", "khttp://h/dir/l.html", "index.html-links/l.html"},
              {"i.html", "khttp://h/dir/i.html", "index.html-links/i.html"}}},
        Case{"DecodedName",
             "<img src=\"my%20pic.gif\">",
             kThumbs,
             {{"my%20pic.gif", "http://h/dir/my%20pic.gif", "index.html-img/my pic.gif"}}},
        Case{"LinkTagsOnlyRewritten",
             "<link rel=\"author\" href=\"about.html\"><link rel=next href=/p2.html>"
             "<link rel=canonical href=\"http://h/dir/index.html\">",
             kThumbs,
             {{"/p2.html", "http://h/p2.html", "Z"}, {"about.html", "http://h/dir/about.html", "Z"}}},
        Case{
            "LinkTagsLoadedByThePage",
            "<link rel=\"shortcut icon\" href=\"fav.ico\"><link rel=Preload href=f.woff2>"
            "<link rel=modulepreload href=m.js><link rel=manifest href=app.json><link rel=search href=s.xml>",
            kThumbs,
            {{"s.xml", "http://h/dir/s.xml", "Z"},
             {"app.json", "http://h/dir/app.json", "index.html-img/app.json"},
             {"m.js", "http://h/dir/m.js", "index.html-img/m.js"},
             {"f.woff2", "http://h/dir/f.woff2", "index.html-img/f.woff2"},
             {"fav.ico", "http://h/dir/fav.ico", "index.html-img/fav.ico"}}},
        Case{"LinkTagsWithoutThumbnails",
             "<link rel=icon href=fav.ico><link rel=stylesheet href=s.css>",
             kFollow,
             {{"s.css", "http://h/dir/s.css", "Z"}, {"fav.ico", "http://h/dir/fav.ico", "Z"}}},
        // Only the file a script tag names is taken; what the script holds is never read.
        Case{"ScriptFilesLoaded",
             "<script src=\"js/a.js\"></script><script src=b.js>var x = '<a href=c.html>';</script>"
             "<script>var y = '<img src=d.gif>';</script>",
             LinkRules{.level = 1, .loadScripts = true},
             {{"b.js", "http://h/dir/b.js", "index.html-img/b.js"},
              {"js/a.js", "http://h/dir/js/a.js", "index.html-img/a.js"}}},
        Case{"ScriptFilesNotLoaded", "<script src=\"a.js\"></script>", kThumbs, {}},
        Case{"DotDotNameStaysInside",
             "<a href=\"sub/..\">",
             kFollow,
             {{"sub/..", "http://h/dir/sub/..", "index.html-links/document.htm"}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LinkExtraction, ChildLinkToParentUsesParentsCopy) {
    // What the parent page knows: the saved copy of a.html and the parent's own entry. The child
    // extracted below is that very a.html.
    const LinkTable parent =
        TableOf({{"a.html", "http://h/dir/a.html", "index.html-links/a.html"}, kOwnEntry});
    // The child lies in index.html-links/, one folder below its parent, so the inherited saved
    // paths need "../" in front to lead to the same files.
    const LinkTable child = Extract("<a href=\"index.html\"><a href=\"a.html\">", kFollow, parent,
                                    "http://h/dir/a.html", "a.html");
    // Inherited rows come first, then the page's links, then its own entry. The link to index.html
    // puts its text on the inherited row and so leads to the parent's copy. The link to a.html is
    // a link to the page itself and gets a row without a saved path; it does not take over the
    // inherited row of the same address, whose text stays "Z".
    EXPECT_EQ(Rows(child), (std::vector<Row>{{"Z", "http://h/dir/a.html", "../index.html-links/a.html"},
                                             {"index.html", "http://h/dir/index.html", "../index.html"},
                                             {"a.html", "http://h/dir/a.html", "Z"},
                                             {"Z", "http://h/dir/a.html", "a.html"}}));
}

TEST(LinkExtraction, MarkedLinkMergesWithUnmarkedAncestorCopy) {
    // The parent has b.html under its plain address, without a mark.
    const LinkTable parent =
        TableOf({{"b.html", "http://h/dir/b.html", "index.html-links/b.html"}, kOwnEntry});
    const LinkTable child =
        Extract("<a href=\"b.html\">", kLevel0Placeholders, parent, "http://h/dir/a.html", "a.html");
    // Three entries and not four: the link's text went to the inherited row, so no placeholder is
    // added for a page that is already there.
    EXPECT_EQ(child.pagelinks, (std::vector<std::string>{"b.html", "Z", "Z"}));
    EXPECT_EQ(child.savelinks,
              (std::vector<std::string>{"../index.html-links/b.html", "../index.html", "a.html"}));
}

// A link with a fragment leads where the same link without it leads, the fragment kept behind: to the
// saved copy of a followed page, to the placeholder of a page beyond the level, to the online page for
// a link to the page itself.
TEST(LinkExtraction, ALinkKeepsItsFragmentWhereverItLeads) {
    // The table holds the link without its fragment, p.html for p.html#sec. The rewriting must
    // therefore find the row by the part before "#" and put the fragment behind the new target,
    // whichever target that is.
    struct Case {
        const char* name;
        LinkRules rules;
        std::string page, rewritten;
    } cases[] = {
        {"followed", kPlaceholders, "<a href=\"p.html#sec\">s</a>",
         "<a href=\"index.html-links/p.html#sec\">s</a>"},
        {"followed, placeholders off", kFollow, "<a href=\"p.html#sec\">s</a>",
         "<a href=\"index.html-links/p.html#sec\">s</a>"},
        {"beside the plain link", kPlaceholders, "<a href=\"p.html\">p</a><a href=\"p.html#sec\">s</a>",
         "<a href=\"index.html-links/p.html\">p</a><a href=\"index.html-links/p.html#sec\">s</a>"},
        {"beyond the level", kLevel0Placeholders, "<a href=\"p.html#sec\">s</a>",
         "<a href=\"index.html-links/p.html#sec\">s</a>"},
        {"not followed, no placeholder", kLevel0, "<a href=\"p.html#sec\">s</a>",
         "<a href=\"http://h/dir/p.html#sec\">s</a>"},
        {"the page itself", kPlaceholders, "<a href=\"index.html#top\">t</a>",
         "<a href=\"http://h/dir/index.html#top\">t</a>"},
        {"in the page", kPlaceholders, "<a href=\"#top\">t</a>", "<a href=\"#top\">t</a>"},
    };
    for (const Case& c : cases) {
        // The rules act while the table is built. The rewriting gets only the page and the table,
        // so whatever decides a target has to be in the table by then.
        LinkTable table = Extract(c.page, c.rules);
        EXPECT_EQ(newlocalizeLinks(c.page, table, false), c.rewritten) << c.name;
    }
}

// "Z" marks the entries that stand for no text; a link written "Z" is still a link of the page, even
// on a page whose inherited table is full of such marks.
TEST(LinkExtraction, ALinkWrittenLikeTheNoTextMarkIsRewrittenLikeAnyOther) {
    // Three inherited rows. The second is a page whose address and saved name end in Z, so the
    // child meets a real file of that name besides the "Z" texts of inherited rows that no link of
    // its own has claimed.
    const LinkTable parent = TableOf({{"x.html", "http://h/dir/x.html", "index.html-links/x.html"},
                                      {"b.html", "http://h/dir/Z", "index.html-links/Z"},
                                      kOwnEntry});
    struct Case {
        const char* name;
        LinkRules rules;
        std::string pageURL;
        std::string page;
    } cases[] = {
        {"followed", kFollow, "http://h/other/a.html", "<a href=\"a.html-links/Z\">"},
        {"not followed", kLevel0, "http://h/other/a.html", "<a href=\"http://h/other/Z\">"},
        {"saved by an ancestor", kFollow, "http://h/dir/a.html", "<a href=\"../index.html-links/Z\">"},
    };
    for (const Case& c : cases) {
        // The page is the same each time; if the link's text were taken for the mark, the link
        // would be left as it is.
        LinkTable table = Extract("<a href=\"Z\">", c.rules, parent, c.pageURL, "a.html");
        EXPECT_EQ(newlocalizeLinks("<a href=\"Z\">", table, false), c.page) << c.name;
    }
    // Removing the rewrite-only entry before it keeps the link's entry a text of the page.
    LinkTable table =
        Extract("<a href=\"Z\"><a href=\"q.html?x\">", LinkRules{.level = 1, .avoidQueries = true}, parent,
                "http://h/other/a.html", "a.html");
    // The query link is not followed, so it is written with its online address, while Z before it
    // in the page still leads to its saved copy.
    EXPECT_EQ(newlocalizeLinks("<a href=\"Z\"><a href=\"q.html?x\">", table, false),
              "<a href=\"a.html-links/Z\"><a href=\"http://h/other/q.html?x\">");
    // Before the rewriting there were six entries: three inherited, the query link, Z, and the
    // page's own. Taking out the query link's entry leaves five and moves Z from index 4 to index
    // 3.
    ASSERT_EQ(table.pagelinks.size(), 5u);
    // The text alone does not tell a link written "Z" from the mark. What sets them apart is kept
    // beside the texts and has to move along when an entry is removed.
    EXPECT_EQ(table.pagelinks[3], "Z");
    EXPECT_FALSE(StandsForNoText(table, 3));
    // Index 4 is now the page's own entry, which no link of the page names.
    EXPECT_TRUE(StandsForNoText(table, 4));
}

TEST(LinkExtraction, LinksOnlyModeForSlideshows) {
    // With no page address given there is nothing to resolve against, so the addresses stay as
    // written, apart from the dropped fragment. With no page name either, document.htm takes its
    // place and also names the folder for the links.
    const LinkTable table =
        Extract("<frame src=\"f.html\"><a href=\"p1.jpg\"><a href=\"p2.jpg#x\">",
                LinkRules{.level = 1, .linksOnly = true, .placeholders = true}, {}, "", "");
    // The frame gets no row, although frames are otherwise fetched even at level 0. The
    // placeholder setting changes nothing here, because both links are followed.
    EXPECT_EQ(Rows(table), (std::vector<Row>{{"p2.jpg", "p2.jpg", "document.htm-links/p2.jpg"},
                                             {"p1.jpg", "p1.jpg", "document.htm-links/p1.jpg"},
                                             {"Z", "", "document.htm"}}));
}

TEST(LinkExtraction, ReturnsBaseHrefAndRemovesScripts) {
    // Calls the extraction without the Extract helper, since the item list and the return value
    // are what is checked here.
    HtmlItems items = TokenizeHTML("<head><base href=\"http://o/\"><script>var a;</script></head>");
    LinkTable table;
    // The address of the base tag is handed back to the caller, while items is changed in place.
    EXPECT_EQ(generateLists(items, kPageURL, "index.html", kFollow, table), "http://o/");
    // The opening script tag and the script's text are gone, but the closing tag stays, as does
    // the base tag. A caller who still needs the scripts must copy the items first.
    EXPECT_EQ(items, (HtmlItems{"<head>", "<base href=\"http://o/\">", "</script>", "</head>"}));
}

TEST(LinkExtraction, KeepsTheWindowAliveEveryFiftyItems) {
    int calls = 0;
    // Tags without any link, so the calls depend on the number of items alone. The walk goes from
    // index 119 down to 0 and calls at each multiple of 50, the last time at index 0.
    HtmlItems items(120, "<p>");
    LinkTable table;
    // The callback is the optional last argument; the test above leaves it out.
    generateLists(items, kPageURL, "index.html", kFollow, table, [&calls] { ++calls; });
    EXPECT_EQ(calls, 3);  // items 100, 50 and 0
}

}  // namespace
}  // namespace tramel::test

namespace tramel::test {
namespace {

TEST(LinkRules, TakesEachSettingFromItsKey) {
    TConfiguration config;
    // The values are chosen so that a swapped pair would show: SameServer is on while AviodCgiBin
    // is off, and ZeroLevelHTMLs is on while LoadScripts is off.
    config.SameServer = true;
    config.AviodCgiBin = false;
    config.ZeroLevelHTMLs = true;
    config.SelectedPatterns = "*.htm";
    config.LoadScripts = false;
    // The level, the text an address must contain and the thumbnail choice come as arguments; the
    // other rules checked below are read from the configuration, except linksOnly.
    const LinkRules rules = LinkRulesFor(config, 2, "must", true);
    EXPECT_EQ(rules.level, 2);
    EXPECT_EQ(rules.mustContain, "must");
    EXPECT_TRUE(rules.loadThumbnails);
    EXPECT_TRUE(rules.sameServerOnly);
    EXPECT_FALSE(rules.avoidQueries);
    EXPECT_FALSE(rules.loadScripts);
    // Needs a fresh configuration, because LoadScripts was switched off in the one above.
    EXPECT_TRUE(LinkRulesFor(TConfiguration{}, 2, "", true).loadScripts);  // on unless switched off
    // ZeroLevelHTMLs is the setting behind placeholders, the rule that gives links beyond the
    // level a page of their own.
    EXPECT_TRUE(rules.placeholders);
    // Nothing set above turns this on. The slideshow test sets it directly in its rules.
    EXPECT_FALSE(rules.linksOnly);
    EXPECT_EQ(rules.selectedPatterns, "*.htm");
}

}  // namespace
}  // namespace tramel::test
