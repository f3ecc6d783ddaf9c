/*
 * Checks the lines written for the report of imports and the list of generated pages that a newly
 * saved file makes stale. The line tests work on strings alone. The path tests build a download
 * directory in a temporary folder, because the functions look at which files really exist there.
 * Pages are sought from the saved file's directory up to the first level below the download
 * directory, never in the download directory itself.
 */
#include "engine/ReportBookkeeping.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/LocalFiles.h"
#include "support/Dates.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

using test::Noon;

TEST(ReportBookkeepingTest, ReportLinesRoundTrip) {
    // The samples put the separators, a byte outside ASCII and empty fields through writing and
    // reading, which must give back an equal line.
    ReportLine cases[] = {
        {"036873", "../12-13-00/Title/index.htm", "Title"},
        {"00.00.00", "../a;b/c,d.htm", "semi; colon, comma \xB0"},
        {"036873", "", ""},
    };
    for (const auto& line : cases) EXPECT_EQ(ReadReportLine(WriteReportLine(line)), line) << line.path;
    EXPECT_EQ(WriteReportLine(cases[0]), "036873;\"../12-13-00/Title/index.htm\";\"Title\"");
}

TEST(ReportBookkeepingTest, AQuoteInsideATitleDoesNotMoveTheFields) {
    ReportLine line = ReadReportLine(WriteReportLine({"036873", "a \"quoted\" path", "t"}));
    EXPECT_EQ(line.day, "036873");
    EXPECT_EQ(line.path, "a \"quoted\" path");
    EXPECT_EQ(line.title, "t");
}

TEST(ReportBookkeepingTest, LinesOfANewImportAndAPermanentLink) {
    std::time_t day = Noon(2000, 12, 13);
    // The colon of the title is written as a dash. The path of an import is written relative with
    // "../" in front, while a permanent link below gets none, and one outside the download
    // directory keeps its full path.
    EXPECT_EQ(ImportReportLine("/dl/12-13-00/My Title/index.htm", "/dl/", "My: Title", day),
              "036873;\"../12-13-00/My Title/index.htm\";\"My- Title\"");
    EXPECT_EQ(PermanentReportLine("/dl/perm/news-12-13-00.htm", "/dl/", "News", day),
              "036873;\"perm/news-12-13-00.htm\";\"News\"");
    EXPECT_EQ(PermanentReportLine("/elsewhere/n.htm", "/dl/", "N", day), "036873;\"/elsewhere/n.htm\";\"N\"");
}

class ReportPathsTest : public ::testing::Test {
protected:
    test::TempDir home;
    // Initialized from home, so it must stay declared after it.
    std::string dl = home.dir();
    // Expected paths go through ShortFilename as well, because the functions under test return
    // their paths in that form.
    std::string Short(const std::string& relative) const { return ShortFilename(dl + relative); }
};

TEST_F(ReportPathsTest, ReportPageOfTheFirstLevelDirectory) {
    home.Write("top.htm", "x");
    home.Write("imp/a.htm", "x");
    home.Write("imp/sub/deeper/b.htm", "x");
    EXPECT_EQ(reportfile(dl + "top.htm", dl), "");
    EXPECT_EQ(reportfile(dl + "imp/a.htm", dl), Short("imp") + "/report.htm");
    EXPECT_EQ(reportfile(dl + "imp/sub/deeper/b.htm", dl), Short("imp") + "/report.htm");
    // The directory imp exists, but the file itself does not, and that alone leaves the result
    // empty.
    EXPECT_EQ(reportfile(dl + "imp/missing.htm", dl), "");
    EXPECT_EQ(reportfile(home.path().parent_path().string() + "/outside.htm", dl), "");
}

TEST_F(ReportPathsTest, NearestSlideshowPageUpToTheFirstLevel) {
    home.Write("imp/sub/deeper/b.htm", "x");
    // A slideshow page directly in the download directory is above the first level and is not
    // found.
    home.Write("TramelSL.htm", "root");
    EXPECT_EQ(FollowParentFile(dl + "imp/sub/deeper/b.htm", "TramelSL.htm", dl), "");

    home.Write("imp/TramelSL.htm", "first level");
    EXPECT_EQ(FollowParentFile(dl + "imp/sub/deeper/b.htm", "TramelSL.htm", dl), Short("imp/TramelSL.htm"));

    // Now two pages are on the way up, and the one nearest to the file wins.
    home.Write("imp/sub/deeper/TramelSL.htm", "own");
    EXPECT_EQ(FollowParentFile(dl + "imp/sub/deeper/b.htm", "TramelSL.htm", dl),
              Short("imp/sub/deeper/TramelSL.htm"));
    EXPECT_EQ(FollowParentFile(dl + "imp/sub/deeper/b.htm", "", dl), "");
    EXPECT_EQ(FollowParentFile(dl + "top.htm", "TramelSL.htm", dl), "");
}

TEST_F(ReportPathsTest, ASavedFileMakesItsReportPageAndSlideshowStale) {
    home.Write("imp/sub/b.htm", "x");
    home.Write("imp/TramelSL.htm", "show");
    home.Write("top.htm", "x");
    ReportBookkeeping reports;
    NoteSavedFile(reports, dl + "imp/sub/b.htm", dl);
    EXPECT_EQ(reports.DeleteFilesList,
              (std::vector<std::string>{Short("imp") + "/report.htm", Short("imp/TramelSL.htm")}));

    reports.DeleteFilesList.clear();
    NoteSavedFile(reports, dl + "top.htm", dl);
    // An empty download directory turns the bookkeeping off, even for a file that was noted
    // before.
    NoteSavedFile(reports, dl + "imp/sub/b.htm", "");
    EXPECT_TRUE(reports.DeleteFilesList.empty());
}

TEST_F(ReportPathsTest, EachStalePageIsNotedOnceWhateverTheOrderOfSavedFiles) {
    ReportBookkeeping reports;
    // A file not (yet) on disk names no report page: its directory is looked at again for the next one.
    NoteSavedFile(reports, dl + "imp/sub/late.htm", dl);
    EXPECT_TRUE(reports.DeleteFilesList.empty());

    home.Write("imp/sub/a.htm", "x");
    home.Write("imp/sub/b.htm", "x");
    home.Write("imp/other/c.htm", "x");
    home.Write("imp/other/TramelSL.htm", "show");
    NoteSavedFile(reports, dl + "imp/sub/a.htm", dl);
    // The report page is listed although no report.htm was ever written here; a slideshow page is
    // listed only when it exists.
    EXPECT_EQ(reports.DeleteFilesList, std::vector<std::string>{Short("imp") + "/report.htm"});
    // Only c.htm adds something: its report page is already noted, but its directory holds a
    // slideshow page not seen before.
    for (const char* saved : {"imp/sub/b.htm", "imp/other/c.htm", "imp/sub/a.htm"})
        NoteSavedFile(reports, dl + saved, dl);
    EXPECT_EQ(reports.DeleteFilesList,
              (std::vector<std::string>{Short("imp") + "/report.htm", Short("imp/other/TramelSL.htm")}));

    // Another download directory holds other pages, even for the same file names.
    test::TempDir other;
    other.Write("imp/sub/a.htm", "x");
    NoteSavedFile(reports, other.dir() + "imp/sub/a.htm", other.dir());
    EXPECT_EQ(reports.DeleteFilesList.back(), ShortFilename(other.dir() + "imp") + "/report.htm");
}

}  // namespace
}  // namespace tramel
