/*
 * Builds imports with a known number of pictures, runs `createSlideShow` on their start page and
 * takes the resulting `TramelSL*.htm` pages apart. A page is read in three parts: a head of fixed
 * length checked by index, the navigation block up to the form, and the script lines that fill the
 * picture array `l`. The pictures come from the links of the start page or, if it has none, from
 * the directories saved beside it.
 */
#include "reports/Slideshow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "reports/ReportRig.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// The head takes indices 0 to 58, so index 59 is the first line after it. A line added to the head
// moves this constant and the literal indices used below.
constexpr size_t kHeadLines = 59;  // before the navigation block or the form

class Slideshow : public testing::Test, protected test::ReportRig {
protected:
    // These patterns decide which files count as pictures; the test that scans the directory
    // relies on them to leave out `notes.txt`.
    Slideshow() { config.SelectedPatterns = "*.jpg;*.gif"; }

    // An import whose start page links `count` pictures saved in its "-links" directory.
    std::string PageWithPictures(int count) {
        // Numbering from 1000 keeps the names equally long, so p1000 to p1119 sort alphabetically
        // in link order. A count of 0 gives a start page without links, which leads to the
        // directory scan.
        std::string body = "<html><body>";
        for (int i = 0; i < count; ++i) {
            const std::string name = "p" + std::to_string(1000 + i) + ".jpg";
            tmp.Write("dl/day/imp/index.html-links/" + name, "jpg");
            body += "<a href=\"index.html-links/" + name + "\">x</a>";
        }
        return AddImport("day", "imp", "http://h/index.html", "index.html", body + "</body></html>");
    }

    std::vector<std::string> Page(const std::string& name) const { return Lines("dl/day/imp/" + name); }

    // Picks out the array assignments in page order. The array index starts again at 0 on each
    // page, so only the file name tells which picture of the import it is.
    static std::vector<std::string> Pictures(const std::vector<std::string>& page) {
        std::vector<std::string> pictures;
        for (const std::string& line : page)
            if (line.starts_with("l[")) pictures.push_back(line);
        return pictures;
    }
    // The page must have at least 59 lines before the form, otherwise the range is invalid. If the
    // form is missing, everything after the head is returned, which then fails the comparison.
    static std::vector<std::string> Navigation(const std::vector<std::string>& page) {
        const auto form = std::find(page.begin(), page.end(), "<form name=\"show\">");
        return {page.begin() + kHeadLines, form};
    }
};

TEST_F(Slideshow, OneHundredTwentyPicturesMakeThreePagesThatLinkEachOther) {
    // 120 pictures at 50 a page give 50, 50 and 20. The file suffix runs one behind the caption:
    // `TramelSL.htm` is page1, `TramelSL-1.htm` is page2. The first page has no link back and the
    // last none onward.
    createSlideShow(PageWithPictures(120), false, true, ctx);
    const auto first = Page("TramelSL.htm"), second = Page("TramelSL-1.htm"), third = Page("TramelSL-2.htm");
    EXPECT_EQ(Navigation(first),
              (std::vector<std::string>{"<HR><center>", "page1",
                                        " / <A href=\"TramelSL-1.htm\" Target=\"links\">&gt;&gt;&gt;</A> ",
                                        "</center>"}));
    EXPECT_EQ(Navigation(second),
              (std::vector<std::string>{
                  "<HR><center>", "<A href=\"TramelSL.htm\" Target=\"links\">&lt;&lt;&lt;</A> / ", "page2",
                  " / <A href=\"TramelSL-2.htm\" Target=\"links\">&gt;&gt;&gt;</A> ", "</center>"}));
    EXPECT_EQ(Navigation(third),
              (std::vector<std::string>{"<HR><center>",
                                        "<A href=\"TramelSL-1.htm\" Target=\"links\">&lt;&lt;&lt;</A> / ",
                                        "page3", "</center>"}));
    ASSERT_EQ(Pictures(first).size(), 50u);
    EXPECT_EQ(Pictures(first)[0], "l[0] = \"index.html-links/p1000.jpg\";");
    // The second page continues with the 51st link, p1050, so no picture is lost or repeated at
    // the boundary.
    EXPECT_EQ(Pictures(second)[0], "l[0] = \"index.html-links/p1050.jpg\";");
    ASSERT_EQ(Pictures(third).size(), 20u);
    EXPECT_EQ(Pictures(third)[19], "l[19] = \"index.html-links/p1119.jpg\";");
    EXPECT_EQ(first.back(), "</font></font></HTML>");
}

TEST_F(Slideshow, FiftyPicturesFitOnePageWithAnEmptyNavigation) {
    ctx.lang = 'g';
    createSlideShow(PageWithPictures(50), false, true, ctx);
    // At exactly 50 no second page is begun. The block keeps its two outer lines but has neither
    // links nor a page caption.
    EXPECT_EQ(Navigation(Page("TramelSL.htm")), (std::vector<std::string>{"<HR><center>", "</center>"}));
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/day/imp/TramelSL-1.htm"));
}

TEST_F(Slideshow, TheHeadCarriesTheIntervalAndTheNamesOfDayAndImport) {
    // Configured in seconds, but `setTimeout` takes milliseconds: 5 becomes 5000 in the script.
    config.SlideShowInterval = 5;
    config.ReportFontSize = 0;
    createSlideShow(PageWithPictures(1), false, false, ctx);
    const auto page = Page("TramelSL.htm");
    EXPECT_EQ(page[kHeadLines], "<form name=\"show\">");  // without split pages: no navigation block
    EXPECT_EQ(page[36], "    setTimeout('showpic()', 5000);");
    EXPECT_EQ(page[13],
              "      rechts = window.open(l[nm], \"rechts\", "
              "\"location=yes,scrollbars=yes,toolbar=yes,resizable=yes\"); ");
    EXPECT_EQ(page[55], "<font face=\"Arial,Helvetica\">");
    EXPECT_EQ(page[56], "");  // font size 0: an empty line keeps the count
    EXPECT_EQ(page[57], "<A HREF=\"../report.htm\" TARGET=\"links\">day</A><BR><HR>");
    EXPECT_EQ(page[58], "<B>imp</B><BR>");
}

TEST_F(Slideshow, WithoutPictureLinksThePicturesOfTheLinksDirectoryAreShown) {
    // Written with b before a, while the page must list a first, so the result does not follow the
    // order of creation. The `#` in the name must come out as `%23`.
    tmp.Write("dl/day/imp/index.html-links/b#1.gif", "gif");
    tmp.Write("dl/day/imp/index.html-links/a.jpg", "jpg");
    tmp.Write("dl/day/imp/index.html-links/notes.txt", "txt");
    createSlideShow(AddImport("day", "imp", "http://h/index.html", "index.html", "<html>no links</html>"),
                    false, true, ctx);
    EXPECT_EQ(Pictures(Page("TramelSL.htm")),
              (std::vector<std::string>{"l[0] = \"index.html-links/a.jpg\";",
                                        "l[1] = \"index.html-links/b%231.gif\";"}));
}

TEST_F(Slideshow, ThumbnailsScanBothDirectoriesAndDropThePictureDirectoryAgain) {
    config.SlideShowThumbs = true;
    tmp.Write("dl/day/imp/index.html-links/big.jpg", "jpg");
    // A thumbnail that matches the patterns but must not be shown; only the picture from the
    // `-links` directory may remain.
    tmp.Write("dl/day/imp/index.html-img/small.jpg", "jpg");
    createSlideShow(PageWithPictures(0), false, true, ctx);
    EXPECT_EQ(Pictures(Page("TramelSL.htm")),
              std::vector<std::string>{"l[0] = \"index.html-links/big.jpg\";"});
}

TEST_F(Slideshow, OldPagesAreReplacedAndAMissingStartPageTouchesNothing) {
    const std::string page = PageWithPictures(2);
    // Two pictures fill only `TramelSL.htm`, so neither of these files would be overwritten. Their
    // absence afterwards shows that old pages are deleted, and the lower-case name that the match
    // ignores case.
    tmp.Write("dl/day/imp/TramelSL-7.htm", "old");
    tmp.Write("dl/day/imp/tramelsl-8.htm", "old");
    createSlideShow(page, false, true, ctx);
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/day/imp/TramelSL-7.htm"));
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/day/imp/tramelsl-8.htm"));
    EXPECT_EQ(Pictures(Page("TramelSL.htm")).size(), 2u);

    // The pages of the previous run must survive, so the start page has to be found before any old
    // page is deleted.
    createSlideShow(downloadDir + "day/imp/missing.html", false, true, ctx);
    EXPECT_TRUE(fs::exists(tmp.path() / "dl/day/imp/TramelSL.htm"));
}

}  // namespace
}  // namespace tramel
