/*
 * Builds small download trees in a temporary directory, runs the report code over them and
 * compares the logs, pages and returned lists it leaves. The tests on the fixture share the rig's
 * directory, configuration, context and scripted prompter: they lay out files first, then make the
 * call, then read the results back. Where a call is going to ask something, its answer has to be
 * queued beforehand. The two plain tests at the end work in memory only, one on log lines and one
 * on the calls an opener receives.
 */
#include "reports/ReportCreator.h"

#include <gtest/gtest.h>

#include "engine/ReportBookkeeping.h"
#include "pages/permanent/PermanentLinksFormat.h"
#include "platform/Clock.h"
#include "reports/ImportReports.h"
#include "reports/PermanentReport.h"
#include "reports/ReportRig.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// GoogleTest derives each test from this class and creates a new object for it, so protected
// inheritance keeps the rig's members usable in the test bodies, and a setting changed in one test
// does not reach the next.
class ReportRun : public testing::Test, protected test::ReportRig {};

// Of the five directories in day1, three have to appear in the rebuilt log: "lost" drops out
// because its start page is absent, and "no-import" because nothing marks it as an import. The
// returned list names the days that have imports, the newest first.
TEST_F(ReportRun, TheScanRebuildsEachDaysLogFromItsImportsNewestFirst) {
    AddImport("day1", "older", "http://h/a/index.html", "index.html");
    AddImport("day1", "newer", "http://h/b/", "document.htm");
    AddImport("day1", "script", "http://h/shop.cgi", "shop.html");  // saved under its converted name
    AddImport("day1", "lost", "http://h/gone.html", "other.html");  // its start page is not there
    tmp.Write("dl/day1/no-import/page.html", "no shortcut, no import");
    AddImport("day2", "only", "http://h/x.html", "x.html");
    // Ages are set after day1's last file is written, because creating an entry in a directory
    // renews its modification time. A larger number means older: 100, 200 and 300 give script,
    // newer, older, and the 60 on day1 puts it behind the untouched day2.
    Age("dl/day1/older", 300);
    Age("dl/day1/newer", 200);
    Age("dl/day1/script", 100);
    Age("dl/day1", 60);
    tmp.Write("dl/empty-day/nothing.txt", "");
    // This page starts with the program's own generator head and its directory holds no import, so
    // it has to disappear. The page in dl/site lacks that head and has to survive although it has
    // the same name.
    tmp.Write("dl/empty-day/report.htm",
              "<HTML><HEAD>\r\n<META name=\"GENERATOR\" content=\"MARQUIL's "
              "Tramel\">\r\n<TITLE>Report</TITLE>\r\n");
    tmp.Write("dl/site/report.htm", "a page of the site, saved without a date directory");

    const std::vector<std::string> dirs = CreateImportReports(downloadDir, ImportReportRun{}, ctx);
    EXPECT_EQ(dirs, (std::vector<std::string>{"day2", "day1"}));
    // The links are relative to the day directory, so they climb out of it and name it again. A
    // rescan has no earlier title to use: the third field is the import's directory name, and the
    // first is 00.00.00.
    EXPECT_EQ(Lines("dl/day1/report.log"), (std::vector<std::string>{
                                               "00.00.00;\"../day1/script/shop.html\";\"script\"",
                                               "00.00.00;\"../day1/newer/document.htm\";\"newer\"",
                                               "00.00.00;\"../day1/older/index.html\";\"older\"",
                                           }));
    EXPECT_TRUE(fs::exists(tmp.path() / "dl/day1/report.htm"));
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/empty-day/report.htm"));
    EXPECT_TRUE(fs::exists(tmp.path() / "dl/site/report.htm"));
    EXPECT_EQ(prompter.progressPosition, 100);
}

// With the listing requested, the returned strings are the listing lines instead of day names,
// each with the day and the start page's path inside that day. With pages switched off, no
// report.log may be left behind.
TEST_F(ReportRun, TheExportListingNamesEachStartPage) {
    AddImport("day1", "a", "http://h/a.html", "a.html");
    ImportReportRun run;
    run.makePages = false;
    run.exportListing = true;
    EXPECT_EQ(CreateImportReports(downloadDir, run, ctx), std::vector<std::string>{"\"day1\";\"a/a.html\""});
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/day1/report.log"));
}

// Three runs over one day. First the log is aged 100 and the page is new, so the page stays. Then
// the page is aged 200, older than its log, and the rescan replaces "My title" with the directory
// name "a". Last, the page is new again and only the force flag gets it rewritten.
TEST_F(ReportRun, ACurrentPageIsKeptUnlessForced) {
    AddImport("day1", "a", "http://h/a.html", "a.html");
    tmp.Write("dl/day1/report.log", "046000;\"../day1/a/a.html\";\"My title\"\r\n");
    tmp.Write("dl/day1/report.htm", "current page");
    Age("dl/day1/report.log", 100);
    CreateImportReports(downloadDir, ImportReportRun{}, ctx);
    EXPECT_EQ(tmp.Read("dl/day1/report.htm"), "current page");
    Age("dl/day1/report.htm", 200);  // now older than its log: rescanned, titled by directory names
    CreateImportReports(downloadDir, ImportReportRun{}, ctx);
    EXPECT_EQ(Lines("dl/day1/report.log"), std::vector<std::string>{"00.00.00;\"../day1/a/a.html\";\"a\""});
    tmp.Write("dl/day1/report.htm", "current page");
    ImportReportRun forced;
    forced.force = true;
    CreateImportReports(downloadDir, forced, ctx);
    EXPECT_NE(tmp.Read("dl/day1/report.htm"), "current page");
}

TEST_F(ReportRun, AWholeRunWritesTheFramesetAndTheListsAndRestoresTheWindows) {
    // Records the switches in order, so a missing restore or a second switching off would show in
    // the comparison. Its own answer stays true throughout: the run sees a configuration window
    // that was enabled at the start.
    struct Windows : ReportWindows {
        bool enabled = true;
        std::vector<bool> changes;
        bool ConfigurationWindowEnabled() const override { return enabled; }
        void SetWindowsEnabled(bool on) override { changes.push_back(on); }
    } windows;
    AddImport("day1", "a", "http://h/a.html", "a.html");
    // The slide show page expected below, day1/a/TramelSL.htm, depends on this setting, on the
    // pattern and on a matching picture in the import's links directory.
    config.SlideShow = true;
    config.SelectedPatterns = "*.jpg";
    tmp.Write("dl/day1/a/a.html-links/p.jpg", "jpg");
    ASSERT_TRUE(reportcreator(false, downloadDir, true, {}, ctx, &windows));
    EXPECT_EQ(windows.changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(prompter.progressTexts, std::vector<std::string>{"... for 'site.trc'"});
    EXPECT_FALSE(prompter.progressOpen);
    for (const char* page : {"dl/all.htm", "dl/empty.htm", "dl/report.htm", "dl/day1/report.htm",
                             "dl/day1/a/TramelSL.htm", "program/configs.htm", "program/configs.log"})
        EXPECT_TRUE(fs::exists(tmp.path() / page)) << page;
    EXPECT_NE(tmp.Read("dl/report.htm").find("<A HREF=\"day1/report.htm\">day1</A>"), std::string::npos);
}

// The first argument makes the run ask. The queued cancel has to end it with false before the
// frameset is written, which the absent all.htm shows.
TEST_F(ReportRun, AskingFirstCanBeCancelled) {
    prompter.answers = {mrCancel};
    EXPECT_FALSE(reportcreator(true, downloadDir, true, {}, ctx));
    EXPECT_EQ(prompter.asked.at(0).text,
              "All downloads will be inspected now and added to the report.\r\n"
              "Depending on the number this may take several minutes!");
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/all.htm"));
}

// "create all new" asks before anything is written: a "no" leaves the stale day page and the pending
// lines as they were; a "yes" writes the lines, then rebuilds every page.
TEST_F(ReportRun, TheCommandForAllFilesAsksBeforeTheListsAreWritten) {
    AddImport("day1", "a", "http://h/a.html", "a.html");
    tmp.Write("dl/day1/report.htm", "the day's page");
    ReportBookkeeping pending;
    pending.DeleteFilesList = {downloadDir + "day1/report.htm"};
    pending.ReportLines = {"046000;\"../day1/a/a.html\";\"a\""};

    prompter.answers = {mrCancel};
    EXPECT_FALSE(RunReportCommand(true, pending, {}, ctx));
    EXPECT_EQ(tmp.Read("dl/day1/report.htm"), "the day's page");
    EXPECT_EQ(pending.DeleteFilesList.size(), 1u);
    EXPECT_EQ(pending.ReportLines.size(), 1u);
    // The prompter's list is not cleared between commands, so these counts are totals: 1 after the
    // cancel, 2 after the go-ahead, and still 2 after the command that only shows the report.
    EXPECT_EQ(prompter.asked.size(), 1u);

    prompter.answers = {mrOk};
    EXPECT_TRUE(RunReportCommand(true, pending, {}, ctx));
    EXPECT_TRUE(pending.DeleteFilesList.empty());
    EXPECT_TRUE(pending.ReportLines.empty());
    EXPECT_NE(tmp.Read("dl/day1/report.htm").find("<A HREF=\"../day1/a/a.html\">a</A>"), std::string::npos);
    EXPECT_EQ(prompter.asked.size(), 2u);  // asked once per command, not again by the run

    EXPECT_TRUE(RunReportCommand(false, pending, {}, ctx));  // "show report" asks nothing
    EXPECT_EQ(prompter.asked.size(), 2u);
}

// A permanent link's title is taken as typed, quotes and markup included: the report shows it as text.
TEST_F(ReportRun, APermanentTitleIsShownAsTyped) {
    config.CgiToHTML = false;
    tmp.Write("dl/news/a.htm", "v0");
    TPermanentLink link;
    link.address = "http://h/a.htm";
    link.title = "<script>alert(1)</script> & \"x\"";
    link.pattern = downloadDir + "news/";
    // The title passes through the written link line and is read back from it, so its quotes have
    // to survive that format as well as the page. One check rules out raw markup, the other
    // demands the whole title in escaped form.
    ASSERT_TRUE(reportcreator(false, downloadDir, true, {WritePermanentLink(link)}, ctx));
    const std::string page = tmp.Read("dl/report.htm");
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
    EXPECT_NE(
        page.find("<A HREF=\"news/a.htm\">&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;</A>"),
        std::string::npos);
}

// Four of the five files count as versions of a.htm, including the one in a subdirectory;
// other.htm does not. All were written just now, so they share one day and their titles are
// numbered from the second on: News, News (1), News (2), News (3).
TEST_F(ReportRun, PermanentVersionsAreFoundAndNumberedByDay) {
    config.CgiToHTML = false;
    tmp.Write("dl/news/a.htm", "v0");
    tmp.Write("dl/news/a-00001.htm", "v1");
    tmp.Write("dl/news/a-00002.htm", "v2");
    tmp.Write("dl/news/other.htm", "not a version");
    tmp.Write("dl/news/day/a.htm", "in a date directory");
    const std::string line = "http://h/a.htm;;News;\"" + downloadDir + "news/\";0;0;0;;0;0;";
    const std::string day = DateToStrSix(std::time(nullptr));
    // The expected order is the byte order of the paths: "-" sorts before ".", so a-00001.htm
    // comes ahead of a.htm.
    EXPECT_EQ(ListOfPermanents(line, downloadDir, ctx),
              (std::vector<std::string>{
                  day + ";\"news/a-00001.htm\";\"News\"", day + ";\"news/a-00002.htm\";\"News (1)\"",
                  day + ";\"news/a.htm\";\"News (2)\"", day + ";\"news/day/a.htm\";\"News (3)\""}));
}

// The log runs from old to new and repeats its last line. The page has to turn the days round,
// 46001 before 46000, and show the repeated link once.
TEST_F(ReportRun, ThePermanentListShowsTheNewestDayFirst) {
    tmp.Write("dl/p-report.log",
              "046000;\"news/a.htm\";\"News\"\r\n046001;\"news/b.htm\";\"News\"\r\n046001;\"news/"
              "b.htm\";\"News\"\r\n");
    ASSERT_TRUE(createPermanentReportHTML(true, downloadDir, ctx));
    const std::vector<std::string> page = Lines("dl/p-report.htm");
    // Only the last seven lines are compared, which leaves the page's head out of the test; the
    // subtraction needs a page of at least that many lines.
    const std::vector<std::string> tail(page.end() - 7, page.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "<B>PermanentList for:<BR><center>site.trc</center></B><HR>",
                        "<B>" + ShortDateText(DayNumberToTime(46001)) + "</B><BR>",
                        "<nobr>&nbsp;<A HREF=\"news/b.htm\">News</A></nobr><BR>", "<BR>",
                        "<B>" + ShortDateText(DayNumberToTime(46000)) + "</B><BR>",
                        "<nobr>&nbsp;<A HREF=\"news/a.htm\">News</A></nobr><BR>", "</font></font></HTML>"}));
}

// The first argument says whether an import list exists. Without one the permanent list goes into
// report.htm, and p-report.htm must not appear.
TEST_F(ReportRun, APermanentListWithoutImportListFillsTheIndexFrameItself) {
    tmp.Write("dl/p-report.log", "046000;\"news/a.htm\";\"News\"\r\n");
    ASSERT_TRUE(createPermanentReportHTML(false, downloadDir, ctx));
    EXPECT_FALSE(fs::exists(tmp.path() / "dl/p-report.htm"));
    const std::vector<std::string> page = Lines("dl/report.htm");
    EXPECT_NE(std::find(page.begin(), page.end(), "<HR><B><center>site.trc</center></B><HR>"), page.end());
    EXPECT_FALSE(createPermanentReportHTML(true, tmp.dir() + "elsewhere/", ctx));  // no p-report.log there
}

// The count belongs to a title within one day and does not need neighbouring lines: "d" becomes
// News (2) although "Other" stands between, and day 2 starts again with a plain News.
TEST(NumberDoubleTitles, NumbersRepeatsWithinADayOnly) {
    std::vector<std::string> lines = {"1;\"a\";\"News\"", "1;\"b\";\"News\"", "1;\"c\";\"Other\"",
                                      "1;\"d\";\"News\"", "2;\"e\";\"News\""};
    NumberDoubleTitles(lines);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"1;\"a\";\"News\"", "1;\"b\";\"News (1)\"", "1;\"c\";\"Other\"",
                                        "1;\"d\";\"News (2)\"", "2;\"e\";\"News\""}));
}

// Stands in for the browser: it keeps each address with its new-window flag, in call order.
struct RecordingOpener : ReportOpener {
    std::vector<std::pair<std::string, bool>> opened;
    void OpenReport(const std::string& url, bool newWindow) override { opened.emplace_back(url, newWindow); }
};

// Shift has to stop the call before it reaches the opener. Of the three calls after it, the first
// follows the setting (false), the second is forced by Ctrl (true), and the third follows the
// changed setting (true). The path must arrive as a file address with its space written as %20.
TEST(ShowReport, ShiftSuppressesAndCtrlForcesANewWindow) {
    TConfiguration config;
    config.SlideShowNewWindow = false;  // "use existing Browser window" on
    RecordingOpener opener;
    showreport("/d/my dl/all.htm", ReportKeys{.shift = true, .control = false}, config, opener);
    EXPECT_TRUE(opener.opened.empty());
    showreport("/d/my dl/all.htm", ReportKeys{}, config, opener);
    showreport("/d/my dl/all.htm", ReportKeys{.shift = false, .control = true}, config, opener);
    config.SlideShowNewWindow = true;
    showreport("/d/my dl/all.htm", ReportKeys{}, config, opener);
    EXPECT_EQ(opener.opened,
              (std::vector<std::pair<std::string, bool>>{{"file:///d/my%20dl/all.htm", false},
                                                         {"file:///d/my%20dl/all.htm", true},
                                                         {"file:///d/my%20dl/all.htm", true}}));
}

}  // namespace
}  // namespace tramel
