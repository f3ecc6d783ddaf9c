/*
 * Checks the HTML pages built from import logs: the page of one day, the import list over the day
 * directories, and the frame index with its start page. The tests lay files out in a temporary
 * download directory, call a page builder with the shared context and read the written page back;
 * a few helpers for single lines are called directly. Many checks go by line position, so a line
 * added to a page shifts the indexes used here. A changed configuration reaches the builders
 * through the context.
 */
#include "reports/ReportPages.h"

#include <gtest/gtest.h>

#include "platform/FileSys.h"
#include "reports/Logo.h"
#include "reports/ReportRig.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

class ReportPages : public testing::Test, protected test::ReportRig {
protected:
    // Builds a day with two imports and returns its page as lines. Only imp gets a TramelSL.htm,
    // so the page must show the S link there and leave it out for News. A second call replaces the
    // page, which lets one test compare two languages.
    std::vector<std::string> DayPage(char lang) {
        ctx.lang = lang;
        tmp.Write(
            "dl/day/report.log",
            "00.00.00;\"../day/imp/index.html\";\"imp\"\r\n046370;\"../day/News #1/a.htm\";\"News\"\r\n");
        tmp.Write("dl/day/imp/TramelSL.htm", "slideshow");
        EXPECT_EQ(generateHTMLreport(downloadDir + "day/report.log", downloadDir, ctx),
                  downloadDir + "day/report.htm");
        return Lines("dl/day/report.htm");
    }
};

TEST_F(ReportPages, TheDayPageListsEachImportWithItsDirectoryAndSlideshow) {
    // Twelve lines: nine of head and heading (indexes 0 to 8), one for each import, and the
    // closing tags. In News %231 the # is written as %23 and the 1 belongs to the name; a bare #
    // would start a fragment.
    const std::vector<std::string> expected = {
        "<HTML><HEAD>",
        "<META name=\"GENERATOR\" content=\"MARQUIL's Tramel\">",
        "<BASE TARGET=\"rechts\">",
        "<TITLE>Report</TITLE></HEAD>",
        "<body text=\"#FFFFFF\" bgcolor=\"#001099\" link=\"#99FF99\" vlink=\"#CCCCCC\" alink=\"#FFCC33\">",
        "<font face=\"Arial,Helvetica\">",
        "<font size=-2>",
        "<A HREF=\"../report.htm\" TARGET=\"links\">Importlist</A><BR><HR>",
        "<B>day</B><BR><HR>",
        "<nobr><A HREF=\"../day/imp/\">D</A> / <A HREF=\"../day/imp/TramelSL.htm\" Target=\"links\">S</A> / "
        "<A HREF=\"../day/imp/index.html\">imp</A></nobr><BR>",
        "<nobr><A HREF=\"../day/News %231/\">D</A> / <A HREF=\"../day/News %231/a.htm\">News</A></nobr><BR>",
        "</font></font></HTML>"};
    EXPECT_EQ(DayPage('e'), expected);
    EXPECT_EQ(DayPage('g')[7], "<A HREF=\"../report.htm\" TARGET=\"links\">Importliste</A><BR><HR>");
}

// A file name chosen by a server ends up in the addresses of the page: it must stay one address.
TEST_F(ReportPages, AddressesCannotCarryMarkupIntoThePage) {
    EXPECT_EQ(PageAddress("a#b\"c'd<e>f.htm"), "a%23b%22c%27d%3Ce%3Ef.htm");
    // The quote inside the address would close the attribute if it were copied as it is. How the
    // log reader splits such a field is left open here.
    tmp.Write("dl/day/report.log", "0;\"../day/x/\"><script>alert(1)</script>.htm\";\"t\"\r\n");
    generateHTMLreport(downloadDir + "day/report.log", downloadDir, ctx);
    EXPECT_EQ(tmp.Read("dl/day/report.htm").find("<script>"), std::string::npos);
}

// Titles come from logs that pages and users filled: they are shown as text, never run as markup.
TEST_F(ReportPages, TitlesAndNamesAreShownAsText) {
    tmp.Write("dl/<i>day/report.log", "046370;\"../<i>day/imp/a.htm\";\"<script>alert(1)</script> & x\"\r\n");
    ASSERT_FALSE(generateHTMLreport(downloadDir + "<i>day/report.log", downloadDir, ctx).empty());
    const std::vector<std::string> day = Lines("dl/<i>day/report.htm");
    // One import makes eleven lines, one fewer than the page with two. The ASSERT stops on a short
    // page before indexes 8 and 9 are read.
    ASSERT_EQ(day.size(), 11u);
    EXPECT_EQ(day[8], "<B>&lt;i&gt;day</B><BR><HR>");
    EXPECT_EQ(day[9],
              "<nobr><A HREF=\"../%3Ci%3Eday/imp/\">D</A> / <A HREF=\"../%3Ci%3Eday/imp/a.htm\">"
              "&lt;script&gt;alert(1)&lt;/script&gt; &amp; x</A></nobr><BR>");

    ctx.configFileName = tmp.dir() + "a<b>.trc";
    ASSERT_TRUE(createImportListHTML(false, downloadDir, ctx));
    const std::string list = tmp.Read("dl/report.htm");
    EXPECT_NE(list.find("<A HREF=\"%3Ci%3Eday/report.htm\">&lt;i&gt;day</A>"), std::string::npos);
    EXPECT_NE(list.find("<center>a&lt;b&gt;.trc</center>"), std::string::npos);
    // The search is case-sensitive: the page's own bold tags are in capitals, so a small one could
    // come only from the file name.
    EXPECT_EQ(list.find("<b>"), std::string::npos);
}

// A colour text that is not a colour never reaches the body line.
TEST_F(ReportPages, TheBodyLineWritesOnlyColours) {
    // The bad background is replaced by #001099, the colour the day page shows with an untouched
    // configuration, while the valid text colour is kept and written in capitals.
    config.ColBack = "\"><script>alert(1)</script>";
    config.ColText = "#00ff00";
    EXPECT_EQ(
        BodyLine(config),
        "<body text=\"#00FF00\" bgcolor=\"#001099\" link=\"#99FF99\" vlink=\"#CCCCCC\" alink=\"#FFCC33\">");
}

TEST_F(ReportPages, AnEmptyLogWritesNoPage) {
    tmp.Write("dl/day/report.log", "");
    EXPECT_EQ(generateHTMLreport(downloadDir + "day/report.log", downloadDir, ctx), "");
    EXPECT_EQ(generateHTMLreport(downloadDir + "none/report.log", downloadDir, ctx), "");
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/day/report.htm"));
}

TEST_F(ReportPages, FontLinesFollowTheSize) {
    // Size 0 writes no size line. A positive size needs its plus sign, since HTML reads a bare
    // number as an absolute size: 2 gives +2, while -3 brings its own sign.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {0, {"<font face=\"Arial,Helvetica\">"}},
        {2, {"<font face=\"Arial,Helvetica\">", "<font size=+2>"}},
        {-3, {"<font face=\"Arial,Helvetica\">", "<font size=-3>"}},
    };
    for (const auto& [size, lines] : cases) {
        PageLines page;
        AddFontLines(page, size);
        EXPECT_EQ(page, lines) << size;
    }
}

// The import list of more than 15 directories sets the five newest apart, and the exported ones
// stand just before them, ended by an empty line.
TEST_F(ReportPages, TheImportListSpacesTheNewestAndTheExported) {
    tmp.Write("dl/d103/TramelED", "");
    for (int i = 0; i < 17; ++i) {
        const std::string day = "d" + std::to_string(100 + i);
        tmp.Write("dl/" + day + "/report.htm", "page");
        // The age is set last because creating a file in the directory renews its modification
        // time. d100 is 1000 seconds old and d116 is 984, so higher numbers are newer.
        Age("dl/" + day, 1000 - i);
    }
    ASSERT_TRUE(createImportListHTML(false, downloadDir, ctx));
    std::vector<std::string> lines = Lines("dl/report.htm");
    const auto entry = [](int n) {
        return "<nobr><A HREF=\"d" + std::to_string(n) + "/report.htm\">d" + std::to_string(n) +
               "</A></nobr><BR>";
    };
    const size_t first = 12;  // after H, title, base, head end, B, F (2), C (3), the heading
    EXPECT_EQ(lines[first - 1], "<HR><B>ImportList for:<BR><center>site.trc</center></B><HR>");
    // Seventeen directories split into five newest, one exported and eleven others. The empty
    // TramelED file is enough to take d103 out of its place by age, so 103 is missing from the
    // last group.
    std::vector<std::string> expected;
    for (int n : {116, 115, 114, 113, 112}) expected.insert(expected.end(), {entry(n), "<BR>"});
    expected.insert(expected.end(), {entry(103), "<BR>"});
    for (int n : {111, 110, 109, 108, 107, 106, 105, 104, 102, 101, 100}) expected.push_back(entry(n));
    expected.insert(expected.end(), {"</BODY>", "</HTML>"});
    EXPECT_EQ(std::vector<std::string>(lines.begin() + first, lines.end()), expected);
}

TEST_F(ReportPages, WithoutDirectoriesNoImportListIsWritten) {
    EXPECT_FALSE(createImportListHTML(true, downloadDir, ctx));
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/report.htm"));
}

TEST_F(ReportPages, TheFrameIndexOfTheDownloadDirectory) {
    ASSERT_TRUE(createFrameIndex(downloadDir, ctx));
    const std::vector<std::string> frames = Lines("dl/all.htm");
    ASSERT_EQ(frames.size(), 20u);
    // The list gets 150 pixels on the left and the pages get the rest; ReportFrame 1 swaps the
    // two, as the export test shows.
    EXPECT_EQ(frames[12], "<FRAMESET COLS=\"150,*\" >");
    EXPECT_EQ(frames[13], "  <FRAME SRC=\"report.htm\" NAME=\"links\">");
    EXPECT_EQ(frames[3], "<!-- ");

    // No import list yet: the "No entries" page stands in for it, with its German word in English too.
    const std::vector<std::string> empty = Lines("dl/report.htm");
    EXPECT_NE(std::find(empty.begin(), empty.end(), "</A></nobr><BR><HR>"), empty.end());
    // The page holds u umlaut as one byte, as in Latin-1, not as UTF-8. The hex escape ends before
    // r because r is no hex digit.
    EXPECT_NE(
        std::find(empty.begin(), empty.end(), "<B>No entries found..<BR><BR>...f\xFCr site.trc</B><BR><HR>"),
        empty.end());

    const std::vector<std::string> start = Lines("dl/empty.htm");
    EXPECT_EQ(start[3], "<script language=\"JavaScript\">   ");
    EXPECT_EQ(start[4], "<!--" + std::string(22, ' '));
    EXPECT_EQ(start[10], "    top.moveTo(0,0);" + std::string(10, ' '));
    EXPECT_EQ(start[16], "}" + std::string(11, ' '));
    EXPECT_EQ(start[23], "<a href=\"http://www.marquil.com/\"><IMG SRC=\"file://" + programDir +
                             "tramel.gif\" BORDER=0 ></A><HR><blockquote>");
    EXPECT_EQ(start[25], "<BR>Click the links on the side to view the downloaded sites !<BR>");
    // The test never places the logo, so finding it shows that createFrameIndex wrote it into the
    // program directory.
    EXPECT_EQ(ReadFileUpTo(programDir + "tramel.gif", 1 << 20), std::string(LogoPicture()));
}

TEST_F(ReportPages, AnExportTargetGetsIndexHtmAndItsOwnLogoInGerman) {
    ctx.lang = 'g';
    config.ReportFrame = 1;
    // The rig does not create this directory, so createFrameIndex has to. The logo is put beside
    // the pages and linked by its bare name, which still works when the directory is moved.
    const std::string target = tmp.dir() + "export/";
    ASSERT_TRUE(createFrameIndex(target, ctx));
    EXPECT_FALSE(fs::exists(tmp.path() / "export/all.htm"));
    EXPECT_EQ(Lines("export/index.htm")[12], "<FRAMESET COLS=\"*,150\" >");
    EXPECT_TRUE(fs::exists(tmp.path() / "export/tramel.gif"));
    const std::vector<std::string> start = Lines("export/empty.htm");
    EXPECT_EQ(start[10], "    top.resizeTo(150,screen.availHeight);  ");
    EXPECT_EQ(start[23],
              "<a href=\"http://www.marquil.com/\"><IMG SRC=\"tramel.gif\" BORDER=0 ></A><HR><blockquote>");
    EXPECT_EQ(start[30],
              "     document.write(\"<BR><A HREF=javascript:singleframes()>Frames auftrennen</A>\")");
    const std::string empty = tmp.Read("export/report.htm");
    EXPECT_EQ(empty.find("Konfigurationen"),
              std::string::npos);  // no configurations link outside DownloadDir
    EXPECT_NE(empty.find("<B>Keine Eintr\xE4ge gefunden..<BR><BR>...f\xFCr site.trc</B>"), std::string::npos);
}

TEST_F(ReportPages, AFramesetThatCannotBeSavedIsReported) {
    prompter.defaultAnswer = mrOk;
    // The file below it makes all.htm a directory, so opening that path for writing fails for
    // every user, root included.
    tmp.Write("dl/all.htm/blocker", "");  // a directory where the page belongs
    EXPECT_FALSE(createFrameIndex(downloadDir, ctx));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Could not create the file\r\n' " + downloadDir + "all.htm '");
}

}  // namespace
}  // namespace tramel
