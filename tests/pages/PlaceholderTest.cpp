#include "pages/links/Placeholder.h"

#include <gtest/gtest.h>

#include "PagesTestSupport.h"
#include "engine/WorkLists.h"
#include "pages/import/FollowQueue.h"
#include "pages/links/LinkTarget.h"
#include "pages/links/PlaceholderInfo.h"
#include "support/ImmediateWriter.h"
#include "support/TempDir.h"

namespace tramel::test {
namespace {

namespace fs = std::filesystem;

ImmediateWriter writer;  // keeps nothing between writes: one serves every test

// Compares the whole text, line ends included. The address appears as the TramelURL entry, which
// ReadPlaceholderInfo later reads, and as a link showing itself; the file name is used only in the
// line about dragging.
TEST(Placeholder, EnglishPage) {
    EXPECT_EQ(
        PlaceholderPage("http://h/x.html", "x.html", 'e'),
        "<HTML><HEAD>\r\n"
        "<META name=\"GENERATOR\" content=\"MARQUIL's Tramel\">\r\n"
        "<META name=\"TramelURL\" content=\"http://h/x.html\">\r\n"
        "<TITLE>Tramel-Link</TITLE></HEAD><BODY>\r\n"
        "<B>Marquil's Tramel:</B><BR><BR>\r\n"
        "the requested document was not imported...<BR><BR><CENTER>\r\n"
        "<A HREF=\"http://h/x.html\" >http://h/x.html</A><BR><BR>\r\n"
        "..or simply drag this <A HREF=\"x.html\">Tramel-Link</A> with your mouse onto the Import-button "
        "of Tramel to further follow this link..\r\n"
        "</CENTER></BODY></HTML>\r\n");
}

TEST(Placeholder, GermanPage) {
    const std::string page = PlaceholderPage("http://h/x.html", "x.html", 'g');
    EXPECT_NE(page.find("\r\nDas angeforderte Dokument wurde nicht mit importiert...<BR><BR><CENTER>\r\n"),
              std::string::npos);
    EXPECT_NE(
        page.find("\r\n..oder ziehen Sie diesen <A HREF=\"x.html\">Tramel-Link</A> mit der Maus auf den "
                  "Importknopf von Tramel um diesen Link weiter zu verfolgen..\r\n"),
        std::string::npos);
    // A word from the English sentence must not turn up, which catches a page that mixes both
    // languages.
    EXPECT_EQ(page.find("requested"), std::string::npos);
}

// Without an address the TramelURL entry, the link and the line about dragging all disappear,
// while the frame of the page stays complete.
TEST(Placeholder, EmptyAddressLeavesOutItsLines) {
    EXPECT_EQ(PlaceholderPage("", "x.html", 'e'),
              "<HTML><HEAD>\r\n"
              "<META name=\"GENERATOR\" content=\"MARQUIL's Tramel\">\r\n"
              "<TITLE>Tramel-Link</TITLE></HEAD><BODY>\r\n"
              "<B>Marquil's Tramel:</B><BR><BR>\r\n"
              "the requested document was not imported...<BR><BR><CENTER>\r\n"
              "</CENTER></BODY></HTML>\r\n");
}

TEST(Placeholder, WritesPageAndListWithoutMarks) {
    TempDir dir;
    const LinkTable table = TableOf({{"x.php", "ohttp://h/x.php", "index.html-links/x.php.html"},
                                     {"f.html", "khttp://h/f.html", "index.html-links/f.html"},
                                     kOwnEntry});
    EXPECT_TRUE(
        savelocalHTML(dir.path(), "index.html-links/x.php.html", "ohttp://h/x.php", &table, 'e', writer));
    // The page refers to itself by the bare file name, as it lies in the same directory as its
    // target.
    EXPECT_EQ(dir.Read("index.html-links/x.php.html"), PlaceholderPage("http://h/x.php", "x.php.html", 'e'));
    // The list lies beside the placeholder, yet its names stay relative to the directory of the
    // page, "index.html-links/" included.
    EXPECT_EQ(dir.Read("index.html-links/Tramel.lst"),
              "index.html-links/x.php.html|http://h/x.php\r\n"
              "index.html-links/f.html|http://h/f.html\r\n"
              "index.html|http://h/dir/index.html\r\n");
}

TEST(FollowQueue, EveryDirectoryOfPlaceholdersGetsTheLinkList) {
    // The first placeholder of "p-links" is refused (a control byte in its name): the list still comes.
    const LinkTable table = TableOf({{"a", "ohttp://h/a", "p-links/a\x01.html"},
                                     {"b", "ohttp://h/b", "p-links/b.html"},
                                     {"c", "ohttp://h/c", "p-links/c.html"},
                                     {"d", "ohttp://h/d", "q-links/d.html"},
                                     kOwnEntry});
    TempDir tmp;
    WorkLists lists;
    // Entries marked "o" are written as placeholders at once and never reach the work list.
    QueueLinks(table, "http://h/i", tmp.path(), {.level = 1}, lists, 'e', writer);
    EXPECT_TRUE(lists.liste.empty());  // placeholders only
    for (const char* placeholder : {"p-links/b.html", "p-links/c.html", "q-links/d.html"})
        EXPECT_TRUE(fs::exists(tmp.path() / placeholder)) << placeholder;
    // Each directory gets the list of the whole table, not just the entries saved in it.
    EXPECT_EQ(tmp.Read("p-links/Tramel.lst"), LinkListFile(table));
    EXPECT_EQ(tmp.Read("q-links/Tramel.lst"), LinkListFile(table));
}

// A null table is allowed: the page is written and the list file is left out.
TEST(Placeholder, NoListWithoutTable) {
    TempDir dir;
    EXPECT_TRUE(savelocalHTML(dir.path(), "p-links/a.html", "http://h/a.html", nullptr, 'e', writer));
    EXPECT_TRUE(fs::exists(dir.path() / "p-links/a.html"));
    EXPECT_FALSE(fs::exists(dir.path() / "p-links/Tramel.lst"));
}

// An accepted name gives the joined path; anything else gives nullopt. Names that resolve to the
// page directory itself, such as "." and "a/..", are refused too, since they name no file in it.
TEST(LinkTarget, StaysInsideThePageDirectory) {
    TempDir dir;
    const fs::path page = dir.path() / "site";
    EXPECT_EQ(LinkTarget(page, "index.html-links/a.html"), page / "index.html-links/a.html");
    // The explicit lengths keep the zero bytes inside the views. Resolved as a whole, the 20-byte
    // name becomes "../site/a.html" and lands in the page directory again, but a system call that
    // stops at the zero byte would see "../x".
    for (std::string_view crafted : std::initializer_list<std::string_view>{
             "", "../a.html", "../../etc/passwd", "/etc/passwd", "a/../../b.html", ".", "a/..",
             std::string_view("a/..\0", 5), std::string_view("../x\0/../site/a.html", 20), "a\x1b.html"})
        EXPECT_EQ(LinkTarget(page, crafted), std::nullopt) << crafted;
}

// A folder of the page that is a link elsewhere is no way out, however plain the names leading to it.
TEST(LinkTarget, FollowsNoLinkOutOfThePageDirectory) {
    TempDir dir;
    const fs::path page = dir.path() / "site";
    fs::create_directories(page);
    fs::create_directories(dir.path() / "elsewhere");
    // The link lies inside the page directory and points to its neighbour, so comparing the names
    // alone would accept "pics/a.gif".
    fs::create_directory_symlink(dir.path() / "elsewhere", page / "pics");
    EXPECT_EQ(LinkTarget(page, "pics/a.gif"), std::nullopt);
    // The link itself is refused as well, not only paths that pass through it.
    EXPECT_EQ(LinkTarget(page, "pics"), std::nullopt);
    // Named with its separator, the page folder gives the same target.
    EXPECT_EQ(LinkTarget(page.string() + "/", "new/a.gif"), page / "new/a.gif");
}

// A table taken over from a crafted page or list file: its entries can only be rewritten to, never
// lead a write outside the page's directory.
TEST(Placeholder, CraftedTableWritesNothingOutside) {
    TempDir dir;
    // Two levels deep, so that "../../evil.html" still ends inside the temporary directory, where
    // the checks below can look for it.
    const fs::path site = dir.path() / "import" / "site";
    fs::create_directories(site);
    LinkTable crafted = TableOf({{"Z", "ohttp://h/a.html", "../../evil.html"},
                                 {"Z", "ohttp://h/b.html", (dir.path() / "abs.html").string()},
                                 {"Z", "http://h/dir/index.html", "index.html"}});
    // Extraction adds its own entry for c.html to the table taken over. Level 0 with placeholders
    // switched on gives that entry the mark "o", so the loop below writes it.
    LinkTable table = Extract("<a href=\"http://h/c.html\">", LinkRules{.level = 0, .placeholders = true},
                              crafted, "http://h/dir/x.html", "x.html");
    for (size_t i = 0; i < table.savelinks.size(); ++i)
        if (table.loadinglinks[i].starts_with('o'))
            savelocalHTML(site, table.savelinks[i], table.loadinglinks[i], &table, 'e', writer);
    // The ordinary entry must be written. Otherwise the missing files below would prove nothing,
    // as the loop might not have written at all.
    EXPECT_TRUE(fs::exists(site / "x.html-links/c.html"));
    EXPECT_FALSE(fs::exists(dir.path() / "evil.html"));
    EXPECT_FALSE(fs::exists(dir.path() / "import" / "evil.html"));
    EXPECT_FALSE(fs::exists(dir.path() / "abs.html"));
}

// The list file stores only save name and address, so the page link "x.php" cannot come back:
// entries read from it get "Z" in its place. The page is written in German to show that reading
// does not depend on the language.
TEST(PlaceholderInfo, ReadsBackWhatWasWritten) {
    TempDir dir;
    const LinkTable table = TableOf({{"x.php", "ohttp://h/x.php", "index.html-links/x.php.html"}, kOwnEntry});
    savelocalHTML(dir.path(), "index.html-links/x.php.html", "ohttp://h/x.php", &table, 'g', writer);
    const PlaceholderInfo info = ReadPlaceholderInfo(dir.path() / "index.html-links/x.php.html");
    EXPECT_EQ(info.realURL, "http://h/x.php");
    EXPECT_EQ(Rows(info.links), (std::vector<Row>{{"Z", "http://h/x.php", "index.html-links/x.php.html"},
                                                  {"Z", "http://h/dir/index.html", "index.html"}}));
}

// The address is escaped on writing and unescaped once on reading. A text like "&amp;c" must
// therefore come back as it was and not as "&c", and double blanks, a tab, blanks at the edges and
// percent signs have to survive.
TEST(PlaceholderInfo, ReadsBackTheAddressByteForByte) {
    for (std::string_view url : {"http://h/a  b.html", "http://h/x?a=1&b=2&amp;c", "http://h/q\"'<>\t=&#38;x",
                                 " http://h/edge ", "http://h/%20%2525"}) {
        TempDir dir;
        savelocalHTML(dir.path(), "p.html", url, nullptr, 'e', writer);
        EXPECT_EQ(ReadPlaceholderInfo(dir.path() / "p.html").realURL, url);
        // The page shows the address as text: nothing of it becomes markup.
        EXPECT_EQ(TokenizeHTML(dir.Read("p.html")).size(),
                  TokenizeHTML(PlaceholderPage("u", "p.html", 'e')).size())
            << url;
    }
}

TEST(PlaceholderInfo, HeadEntriesComeFirstThenTheListLines) {
    TempDir dir;
    const fs::path page = dir.Write("p.html",
                                    "<html><HEAD><Meta name=\"TramelURL\" content=\"http://h/p.html\">\r\n"
                                    "<meta name=\"tramelurl\" content=\"http://wrong/\">"
                                    "<META content=\"a.html|http://h/a.html\" name=\"TramelInfo\">"
                                    "<meta name=\"TramelInfo\" content=\"b.html|http://h/b|c\">"
                                    "<meta name=\"TramelInfo\" content=\"nobar\">"
                                    "</head><meta name=\"TramelInfo\" content=\"late.html|http://h/late\">");
    // Mixes both kinds of line end, an empty line and a last line without an end. The empty line
    // must not become an entry.
    dir.Write("Tramel.lst", "l1.html|http://h/l1\r\n\r\nl2.html|http://h/l2\nl3.html|http://h/l3");
    const PlaceholderInfo info = ReadPlaceholderInfo(page);
    EXPECT_EQ(info.realURL, "http://h/p.html");
    EXPECT_EQ(Rows(info.links), (std::vector<Row>{{"Z", "http://h/a.html", "a.html"},
                                                  {"Z", "http://h/b|c", "b.html"},
                                                  {"Z", "", "nobar"},
                                                  {"Z", "http://h/l1", "l1.html"},
                                                  {"Z", "http://h/l2", "l2.html"},
                                                  {"Z", "http://h/l3", "l3.html"}}));
}

// The list file is there, but without its page it is not used: address and links both stay empty.
TEST(PlaceholderInfo, MissingPageGivesNothing) {
    TempDir dir;
    dir.Write("Tramel.lst", "a.html|http://h/a.html\r\n");
    const PlaceholderInfo info = ReadPlaceholderInfo(dir.path() / "gone.html");
    EXPECT_EQ(info.realURL, "");
    EXPECT_TRUE(info.links.savelinks.empty());
}

}  // namespace
}  // namespace tramel::test
