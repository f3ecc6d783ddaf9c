// Whole pages through extraction and rewriting, compared byte for byte with outputs worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "PagesTestSupport.h"
#include "pages/links/PageRewriter.h"
#include "platform/FileSys.h"

namespace tramel::test {
namespace {

// A fixture that cannot be read yields a fixed text instead, so the comparison fails with that
// text in its message.
std::string Fixture(const char* name) {
    const auto path = std::filesystem::path(TRAMEL_PAGES_FIXTURES) / name;
    return ReadWholeFile(path).value_or("missing fixture");
}

TEST(WholePage, ShopWithScriptsAndNestedTables) {
    const std::string page = Fixture("shop.html");
    const std::string site = "http://shop.example/catalog/";
    LinkTable table = Extract(page,
                              LinkRules{.level = 1,
                                        .loadThumbnails = true,
                                        .sameServerOnly = true,
                                        .avoidQueries = true,
                                        .selectedPatterns = "*.html;*.htm;*.gif;*.jpg",
                                        .placeholders = true},
                              {}, site + "index.html", "index.html");
    const std::vector<Row> extracted = {
        {"news.html", "k" + site + "news.html", "index.html-links/news.html"},
        {"img/go.gif", site + "img/go.gif", "index.html-img/go.gif"},
        {"/search.cgi", "http://shop.example/search.cgi", "Z"},
        {"manual.pdf", "o" + site + "manual.pdf", "index.html-links/manual.pdf.html"},
        {"http://other.example/partner.html", "ohttp://other.example/partner.html",
         "index.html-links/partner.html"},
        {"cart.cgi?add=1", "o" + site + "cart.cgi?add=1", "index.html-links/cart.html"},
        {"seeds.htm", site + "seeds.htm", "index.html-links/seeds.htm"},
        // Written with a fragment, followed all the same: the copy keeps "#price" behind its path.
        {"tools/rake.html", site + "tools/rake.html", "index.html-links/rake.html"},
        {"tools/spade.html", site + "tools/spade.html", "index.html-links/spade.html"},
        {"img/logo-low.gif", site + "img/logo-low.gif", "index.html-img/logo-low.gif"},
        {"img/logo.gif", site + "img/logo.gif", "index.html-img/logo.gif"},
        {"index.html", site + "index.html", "Z"},
        {"img/bg.gif", site + "img/bg.gif", "index.html-img/bg.gif"},
        {"style/main.css", site + "style/main.css", "index.html-img/main.css"},
        {"Z", site + "index.html", "index.html"}};
    ASSERT_EQ(Rows(table), extracted);

    EXPECT_EQ(newlocalizeLinks(page, table, true), Fixture("shop.expected.html"));
    std::vector<Row> kept;
    for (const Row& row : extracted)
        if (row[2] != "Z") kept.push_back(row);
    EXPECT_EQ(Rows(table), kept);
}

// 500 links and 500 pictures, the pictures from two folders with the same file names.
TEST(WholePage, FiveHundredLinks) {
    std::string page = "<html><body><table>\n", expected = page;
    std::vector<Row> rows;
    for (int i = 0; i < 500; ++i) {
        // Pictures 0 to 249 come from folder i0 and 250 to 499 from i1, so i = 3 and i = 253 both
        // name a file 3.gif.
        const std::string n = std::to_string(i),
                          picture = std::to_string(i / 250) + "/" + std::to_string(i % 250);
        page += "<tr><td><a href=\"p" + n + ".html\">Page " + n + "</a><img src=i" + picture +
                ".gif></td></tr>\n";
        // The plain name goes to the picture later in the page: i = 253 gets 3.gif and i = 3 gets
        // 3-00001.gif.
        const std::string local = std::to_string(i % 250) + (i < 250 ? "-00001" : "") + ".gif";
        expected += "<tr><td><a href=\"index.html-links/p" + n + ".html\">Page " + n +
                    "</a><img src=index.html-img/" + local + "></td></tr>\n";
        // The table lists the last link of the page first, so each pair goes in at the front,
        // picture before page link.
        rows.insert(
            rows.begin(),
            {{"i" + picture + ".gif", "http://h/dir/i" + picture + ".gif", "index.html-img/" + local},
             {"p" + n + ".html", "http://h/dir/p" + n + ".html", "index.html-links/p" + n + ".html"}});
    }
    page += "</table></body></html>\n";
    expected += "</table></body></html>\n";
    // The page's own entry closes the table, as in the shop test.
    rows.push_back(kOwnEntry);

    LinkTable table = Extract(page, LinkRules{.level = 1, .loadThumbnails = true});
    ASSERT_EQ(Rows(table), rows);
    EXPECT_EQ(newlocalizeLinks(page, table, false), expected);
}

}  // namespace
}  // namespace tramel::test
