/*
 * Checks the slideshow pages that createSlideShow writes beside an import's start page. A test
 * saves pictures and a start page, runs createSlideShow on the path of that page, and reads
 * TramelSL.htm and its numbered followers back as lines. The pictures appear there as assignments
 * to a script array, and the navigation stands between a head of fixed length and the form, so two
 * helpers cut these parts out for comparison. The files must be on disk before the call, because
 * the slideshow is made from them.
 */
#include "reports/Slideshow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "reports/ReportRig.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// Index 58 is the last head line, with the import's name. A line added to the head moves this
// number and the fixed indexes in the tests below.
constexpr size_t kHeadLines = 59;  // before the navigation block or the form

class Slideshow : public testing::Test, protected test::ReportRig {
protected:
    // Semicolons separate the patterns. A test that needs other types overwrites them before its
    // call.
    Slideshow() { config.SelectedPatterns = "*.jpg;*.gif"; }

    // An import whose start page links `count` pictures saved in its "-links" directory.
    std::string PageWithPictures(int count) {
        std::string body = "<html><body>";
        for (int i = 0; i < count; ++i) {
            // Starting at 1000 keeps the names at four digits, so name order equals link order:
            // picture 50 is p1050.jpg. A count of 0 gives a page without links.
            const std::string name = "p" + std::to_string(1000 + i) + ".jpg";
            tmp.Write("dl/day/imp/index.html-links/" + name, "jpg");
            body += "<a href=\"index.html-links/" + name + "\">x</a>";
        }
        return AddImport("day", "imp", "http://h/index.html", "index.html", body + "</body></html>");
    }

    std::vector<std::string> Page(const std::string& name) const { return Lines("dl/day/imp/" + name); }

    static std::vector<std::string> Pictures(const std::vector<std::string>& page) {
        std::vector<std::string> pictures;
        for (const std::string& line : page)
            if (line.starts_with("l[")) pictures.push_back(line);
        return pictures;
    }
    // Returns the lines from index 59 up to the form, so the page must have at least 59 lines. The
    // result is empty when the form follows the head at once, and runs to the page's end when
    // there is no form.
    static std::vector<std::string> Navigation(const std::vector<std::string>& page) {
        const auto form = std::find(page.begin(), page.end(), "<form name=\"show\">");
        return {page.begin() + kHeadLines, form};
    }
};

TEST_F(Slideshow, OneHundredTwentyPicturesMakeThreePagesThatLinkEachOther) {
    // At 50 pictures a page, 120 make 50, 50 and 20. The third argument turns splitting on. The
    // first file has no number, so the suffix is one below the caption: page2 is TramelSL-1.htm.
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
    // The array index starts again at 0 on each page while the pictures go on: entry 19 of the
    // third page is picture 100 + 19, p1119.
    EXPECT_EQ(Pictures(second)[0], "l[0] = \"index.html-links/p1050.jpg\";");
    ASSERT_EQ(Pictures(third).size(), 20u);
    EXPECT_EQ(Pictures(third)[19], "l[19] = \"index.html-links/p1119.jpg\";");
    EXPECT_EQ(first.back(), "</font></font></HTML>");
}

TEST_F(Slideshow, FiftyPicturesFitOnePageWithAnEmptyNavigation) {
    ctx.lang = 'g';
    // Fifty is the most one page takes. The navigation block is still written, but holds neither a
    // page name nor links.
    createSlideShow(PageWithPictures(50), false, true, ctx);
    EXPECT_EQ(Navigation(Page("TramelSL.htm")), (std::vector<std::string>{"<HR><center>", "</center>"}));
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/day/imp/TramelSL-1.htm"));
}

TEST_F(Slideshow, TheHeadCarriesTheIntervalAndTheNamesOfDayAndImport) {
    config.SlideShowInterval = 5;
    config.ReportFontSize = 0;
    createSlideShow(PageWithPictures(1), false, false, ctx);
    const auto page = Page("TramelSL.htm");
    EXPECT_EQ(page[kHeadLines], "<form name=\"show\">");  // without split pages: no navigation block
    // The interval is set in seconds and setTimeout takes milliseconds, so 5 becomes 5000.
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
    // The files are written out of order, yet a.jpg must come first: names found in the directory
    // are sorted. notes.txt fits no pattern and is left out, and b#1.gif is addressed as
    // b%231.gif.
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
    // Both pictures fit the patterns and the start page links neither, so the directory alone
    // decides: the one in -links stays, the one in -img goes.
    tmp.Write("dl/day/imp/index.html-links/big.jpg", "jpg");
    tmp.Write("dl/day/imp/index.html-img/small.jpg", "jpg");
    createSlideShow(PageWithPictures(0), false, true, ctx);
    EXPECT_EQ(Pictures(Page("TramelSL.htm")),
              std::vector<std::string>{"l[0] = \"index.html-links/big.jpg\";"});
}

// An old slideshow page as this program writes them: its head carries the generator line.
constexpr const char* kOldSlideshowPage =
    "<HTML><HEAD>\r\n<META name=\"GENERATOR\" content=\"MARQUIL's Tramel\">\r\n<TITLE>Slideshow</TITLE>\r\n";

TEST_F(Slideshow, OldPagesAreReplacedAndAMissingStartPageTouchesNothing) {
    const std::string page = PageWithPictures(2);
    // Two pictures fill one page, so this run would not write numbers 7 and 8 itself; if they are
    // gone, they were deleted. The second name shows that case does not matter.
    tmp.Write("dl/day/imp/TramelSL-7.htm", kOldSlideshowPage);
    tmp.Write("dl/day/imp/tramelsl-8.htm", kOldSlideshowPage);
    createSlideShow(page, false, true, ctx);
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/day/imp/TramelSL-7.htm"));
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/day/imp/tramelsl-8.htm"));
    EXPECT_EQ(Pictures(Page("TramelSL.htm")).size(), 2u);

    // A missing start page must be noticed before old pages are deleted, or the import would lose
    // the slideshow made above.
    createSlideShow(downloadDir + "day/imp/missing.html", false, true, ctx);
    EXPECT_TRUE(fs::exists(tmp.path() / "dl/day/imp/TramelSL.htm"));
}

// Downloaded files named like slideshow pages are the user's: neither deleted nor written over.
TEST_F(Slideshow, DownloadsNamedLikeSlideshowPagesAreKept) {
    // Sixty pictures leave ten for a second page, whose name TramelSL-1.htm is taken by a
    // download.
    const std::string page = PageWithPictures(60);
    // The title names TramelSL but there is no generator line, so the file does not count as a
    // slideshow page. The empty file number 3 lacks that line too.
    const std::string downloaded = "<html><head><title>TramelSL</title></head>a page of the site</html>";
    tmp.Write("dl/day/imp/TramelSL-1.htm", downloaded);
    tmp.Write("dl/day/imp/TramelSL-2.htm", downloaded);
    tmp.Write("dl/day/imp/TramelSL-3.htm", "");
    createSlideShow(page, false, true, ctx);
    EXPECT_EQ(tmp.Read("dl/day/imp/TramelSL-1.htm"), downloaded);
    EXPECT_EQ(tmp.Read("dl/day/imp/TramelSL-2.htm"), downloaded);
    EXPECT_TRUE(fs::exists(tmp.path() / "dl/day/imp/TramelSL-3.htm"));
    EXPECT_EQ(Pictures(Page("TramelSL.htm")).size(), 50u);

    // A start page of that name is the import itself.
    tmp.Write("dl/day/own/TramelSL.htm-links/p.jpg", "jpg");
    const std::string start = AddImport("day", "own", "http://h/TramelSL.htm", "TramelSL.htm",
                                        "<a href=\"TramelSL.htm-links/p.jpg\">p</a>");
    // The slideshow's first page would have the name of the start page here, so writing it would
    // destroy its own source.
    createSlideShow(start, false, true, ctx);
    EXPECT_EQ(tmp.Read("dl/day/own/TramelSL.htm"), "<a href=\"TramelSL.htm-links/p.jpg\">p</a>");
}

// The start page's links are taken by the link rule, types included: with types chosen, a linked page
// or text file is no picture; with none chosen every linked file stays.
TEST_F(Slideshow, LinkedFilesFollowTheChosenTypes) {
    tmp.Write("dl/day/imp/index.html-links/p.jpg", "jpg");
    tmp.Write("dl/day/imp/index.html-links/next.html", "<html>next</html>");
    tmp.Write("dl/day/imp/index.html-links/notes.txt", "txt");
    const std::string page = AddImport("day", "imp", "http://h/index.html", "index.html",
                                       "<a href=\"index.html-links/next.html\">n</a>"
                                       "<a href=\"index.html-links/p.jpg\">p</a>"
                                       "<a href=\"index.html-links/notes.txt\">t</a>");
    struct Case {
        const char* types;
        std::vector<std::string> pictures;
    } cases[] = {
        {"*.jpg;*.gif", {"l[0] = \"index.html-links/p.jpg\";"}},
        {"*.txt", {"l[0] = \"index.html-links/notes.txt\";"}},
        {"",
         {"l[0] = \"index.html-links/next.html\";", "l[1] = \"index.html-links/p.jpg\";",
          "l[2] = \"index.html-links/notes.txt\";"}},
    };
    // One import serves all cases, and each run replaces the page before it. When all three files
    // are kept they stand in link order; sorted by name, notes.txt would come before p.jpg.
    for (const Case& c : cases) {
        config.SelectedPatterns = c.types;
        createSlideShow(page, false, true, ctx);
        EXPECT_EQ(Pictures(Page("TramelSL.htm")), c.pictures) << c.types;
    }
}

// Names of the day and the import directory are shown as text.
TEST_F(Slideshow, DirectoryNamesAreWrittenAsText) {
    tmp.Write("dl/<b>day/a&b\"<i>/index.html-links/p.jpg", "jpg");
    createSlideShow(AddImport("<b>day", "a&b\"<i>", "http://h/index.html", "index.html",
                              "<a href=\"index.html-links/p.jpg\">p</a>"),
                    false, true, ctx);
    const auto page = Lines("dl/<b>day/a&b\"<i>/TramelSL.htm");
    ASSERT_GT(page.size(), kHeadLines);
    EXPECT_EQ(page[57], "<A HREF=\"../report.htm\" TARGET=\"links\">&lt;b&gt;day</A><BR><HR>");
    EXPECT_EQ(page[58], "<B>a&amp;b&quot;&lt;i&gt;</B><BR>");
}

}  // namespace
}  // namespace tramel
