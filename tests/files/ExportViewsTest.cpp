/*
 * Checks how an entry is shown and how its media files are handed to a viewer: the page address,
 * the list of pictures or videos, and the list file saved for the viewer. The fixture writes two
 * imports to disk and enters their start pages in an EntryTree. The tree says which imports belong
 * to a node, while the media files themselves exist on disk alone. The frameset and the viewer
 * lists are read back from the temporary directory.
 */
#include "files/ExportViews.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/FilesRig.h"
#include "reports/ReportFiles.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

class ExportViewsTest : public testing::Test, protected test::FilesRig {
protected:
    ExportViewsTest() {
        AddImport("day1", "Site", "http://h/index.html", "index.html",
                  {"index.html-links/photo.jpg", "index.html-links/clip.avi", "index.html-img/thumb.gif",
                   "index.html-links/a.htm-img/small.gif"});
        AddImport("day1", "Other", "http://o/o.htm", "o.htm", {"o.htm-links/other.jpeg"});
        // The child names are start pages relative to the day, and the media directories are named
        // after them: index.html-links and index.html-img.
        tree.AddChild("day1", "Site/index.html");
        tree.AddChild("day1", "Other/o.htm");
    }
    EntryTree tree;
};

TEST_F(ExportViewsTest, AnImportWithoutSlideshowShowsItsStartPage) {
    EXPECT_EQ(ShowPageAddress({"day1", "Site/index.html"}, downloadDir, 0, tmp.dir() + "t"),
              "file://" + downloadDir + "day1/Site/index.html");
    EXPECT_FALSE(ShowPageAddress({"day1", ""}, downloadDir, 0, tmp.dir() + "t"));
}

TEST_F(ExportViewsTest, AnImportWithSlideshowShowsBothInAFrameset) {
    // The presence of this file in the import directory is what switches the result from the plain
    // page to the frameset.
    tmp.Write("dl/day1/Site/TramelSL.htm", "slides");
    for (int frame : {0, 1}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(ShowPageAddress({"day1", "Site/index.html"}, downloadDir, frame, tmp.dir()),
                  "file://" + tmp.dir() + "tmp.htm");
        const std::vector<std::string> lines = LoadLines(tmp.path() / "tmp.htm");
        // Asserted before the indexed reads below, which would run past the end of a shorter file.
        ASSERT_EQ(lines.size(), 20u);
        const std::string slides =
            "  <FRAME SRC=\"file://" + downloadDir + "day1/Site/TramelSL.htm\" NAME=\"links\">";
        const std::string page =
            "  <FRAME SRC=\"file://" + downloadDir + "day1/Site/index.html\" NAME=\"rechts\">";
        // Frame 0 puts the 150 wide slide column first and the page second; frame 1 swaps both the
        // widths and the order of the frames.
        EXPECT_EQ(lines[12], frame == 0 ? "<FRAMESET COLS=\"150,*\" >" : "<FRAMESET COLS=\"*,150\" >");
        EXPECT_EQ(lines[13], frame == 0 ? slides : page);
        EXPECT_EQ(lines[14], frame == 0 ? page : slides);
    }
}

TEST_F(ExportViewsTest, PicturesComeFromTheLinksUnlessThumbnailsAreWanted) {
    // Sorting keeps the comparison independent of the order in which the directories are walked,
    // and cutting off downloadDir leaves paths that do not change from run to run.
    auto names = [this](bool thumbnails, const EntryRef& node, ViewerKind kind) {
        std::vector<std::string> found = ViewerFiles(tree, node, downloadDir, kind, thumbnails);
        for (std::string& file : found) file = file.substr(downloadDir.size());
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(names(false, {"day1", ""}, ViewerKind::Pictures),
              (std::vector<std::string>{"day1/Other/o.htm-links/other.jpeg",
                                        "day1/Site/index.html-links/photo.jpg"}));
    // Thumbnails are added to the linked pictures rather than replacing them, and the -img
    // directory nested below the links counts too. clip.avi stays out because of its kind.
    EXPECT_EQ(names(true, {"day1", "Site/index.html"}, ViewerKind::Pictures),
              (std::vector<std::string>{"day1/Site/index.html-img/thumb.gif",
                                        "day1/Site/index.html-links/a.htm-img/small.gif",
                                        "day1/Site/index.html-links/photo.jpg"}));
    EXPECT_EQ(names(false, {"day1", "Site/index.html"}, ViewerKind::Videos),
              std::vector<std::string>{"day1/Site/index.html-links/clip.avi"});
}

TEST_F(ExportViewsTest, AViewerListTakesTheNextNumberedNameAndGivesUpAfterAFew) {
    EXPECT_EQ(SaveViewerList({"/a b.jpg"}, ViewerKind::Pictures, downloadDir), downloadDir + "list.ais");
    // Picture lists quote each path, while the video list below holds it bare; both end their
    // lines with CR LF.
    EXPECT_EQ(tmp.Read("dl/list.ais"), "\"/a b.jpg\"\r\n");
    // A directory in its place makes the write fail even for a privileged user, whom removed
    // permissions would not stop.
    fs::create_directories(downloadDir + "list.m3u");  // a name that cannot be written
    EXPECT_EQ(SaveViewerList({"/v.avi"}, ViewerKind::Videos, downloadDir), downloadDir + "list-00001.m3u");
    EXPECT_EQ(tmp.Read("dl/list-00001.m3u"), "/v.avi\r\n");
    // These are the plain name and the four numbered ones after it. With all five blocked the save
    // returns no name instead of counting on.
    for (const char* taken :
         {"list.ais", "list-00001.ais", "list-00002.ais", "list-00003.ais", "list-00004.ais"})
        fs::create_directories(downloadDir + "blocked/" + taken);
    EXPECT_FALSE(SaveViewerList({"/a.jpg"}, ViewerKind::Pictures, downloadDir + "blocked/"));
}

}  // namespace
}  // namespace tramel
