/*
 * Fills the pending report lists, flushes them into a temporary download directory and checks both
 * the files and what is left in the lists. An emptied list means its entries were dealt with; an
 * entry still there waits for a later flush. Other tests cover flushes that start inside a running
 * one, and the group logs in the program directory that list configurations with their reports.
 */
#include "reports/ReportLogs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/LocalFiles.h"
#include "engine/text/StrDiv.h"
#include "platform/Clock.h"
#include "reports/GroupLogs.h"
#include "reports/ReportRig.h"
#include "support/Dates.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

class ReportLogs : public testing::Test, protected test::ReportRig {
protected:
    // The download directory is the temporary directory itself here, so the paths in these tests
    // have no "dl/" in front, and the program directory lies inside it.
    ReportLogs() { ctx.downloadDir = tmp.dir(); }
    // Built from the same time that Flush passes on, so the expected path follows the date format
    // instead of spelling it out.
    std::string DayLog() const { return ValidDirName(ShortDateText(now)) + "/report.log"; }
    // Gives the path of the day log that was written, or an empty string when no import lines were
    // written.
    std::string Flush() { return savereportlists(reports, ctx, now); }

    ReportBookkeeping reports;
    // A fixed time keeps the day directory the same whenever the tests run.
    const std::time_t now = test::Noon(2026, 12, 14);
};

TEST_F(ReportLogs, ImportLinesAreAppendedToTheDayLogOfTheFlush) {
    tmp.Write(DayLog(), "045000;\"../old/a.htm\";\"old\"\r\n");
    reports.ReportLines = {"046370;\"../x/b.htm\";\"b\"", "046370;\"../x/c.htm\";\"c\""};
    EXPECT_EQ(Flush(), tmp.dir() + DayLog());
    EXPECT_EQ(
        tmp.Read(DayLog()),
        "045000;\"../old/a.htm\";\"old\"\r\n046370;\"../x/b.htm\";\"b\"\r\n046370;\"../x/c.htm\";\"c\"\r\n");
    EXPECT_TRUE(reports.ReportLines.empty());
    EXPECT_TRUE(prompter.asked.empty());
}

// These paths are relative to the download directory, unlike the "../" links of import lines. A
// line whose file does not exist yet stays pending, while the other one is written and removed
// from the list.
TEST_F(ReportLogs, PermanentLinesWaitForTheirFile) {
    tmp.Write("perm/arrived.htm", "page");
    reports.PermanentReportLines = {"046370;\"perm/missing.htm\";\"m\"", "046370;\"perm/arrived.htm\";\"a\""};
    EXPECT_EQ(Flush(), "");  // no import lines: no report.log
    EXPECT_EQ(tmp.Read("p-report.log"), "046370;\"perm/arrived.htm\";\"a\"\r\n");
    EXPECT_EQ(reports.PermanentReportLines, std::vector<std::string>{"046370;\"perm/missing.htm\";\"m\""});
    EXPECT_FALSE(fs::exists(tmp.path() / DayLog()));
}

// A flush of permanent lines alone must not put the permanent list in place of an existing import list.
TEST_F(ReportLogs, PermanentLinesBesideAnImportListGoToTheirOwnPage) {
    tmp.Write("report.htm", "the import list");
    tmp.Write("day/report.htm", "a day's page");
    tmp.Write("perm/arrived.htm", "page");
    reports.PermanentReportLines = {"046370;\"perm/arrived.htm\";\"a\""};
    Flush();
    EXPECT_EQ(tmp.Read("report.htm"), "the import list");
    EXPECT_NE(tmp.Read("p-report.htm").find("<A HREF=\"perm/arrived.htm\">a</A>"), std::string::npos);
}

// Stale pages are the program's own (their head names it); a download of that name stays.
TEST_F(ReportLogs, StalePagesAreDeletedAndMissingOnesIgnored) {
    const std::string head = "<HTML><HEAD>\r\n<META name=\"GENERATOR\" content=\"MARQUIL's Tramel\">\r\n";
    const fs::path page = tmp.Write("day/report.htm", head + "<TITLE>Report</TITLE></HEAD>\r\n");
    const fs::path slideshow = tmp.Write("day/imp/TramelSL.htm", head);
    const fs::path startPage = tmp.Write("day/site/TramelSL.htm", "<html>the imported start page</html>");
    // The third entry shares its name with the slide show page but lacks the program's head, so
    // the file stays. The list is emptied all the same: kept and missing files are not tried
    // again.
    reports.DeleteFilesList = {page.string(), slideshow.string(), startPage.string(),
                               (tmp.path() / "gone.htm").string()};
    Flush();
    EXPECT_FALSE(fs::exists(page));
    EXPECT_FALSE(fs::exists(slideshow));
    EXPECT_EQ(tmp.Read("day/site/TramelSL.htm"), "<html>the imported start page</html>");
    EXPECT_TRUE(reports.DeleteFilesList.empty());
}

TEST_F(ReportLogs, FilesSavedAfterAFlushMakeTheirPagesStaleAgain) {
    tmp.Write("imp/a.htm", "x");
    tmp.Write("imp/b.htm", "x");
    NoteSavedFile(reports, tmp.dir() + "imp/a.htm", tmp.dir());
    Flush();
    // The first flush has emptied the list and the page exists again. A second file saved in the
    // same directory must list that page anew, or the page would go on without it.
    tmp.Write("imp/report.htm", "rebuilt report");
    NoteSavedFile(reports, tmp.dir() + "imp/b.htm", tmp.dir());
    EXPECT_EQ(reports.DeleteFilesList,
              std::vector<std::string>{ShortFilename(tmp.dir() + "imp") + "/report.htm"});
}

TEST_F(ReportLogs, AFlushFromInsideAFlushWritesNothingAndAsksForAnotherRound) {
    reports.ReportLines = {"046370;\"../x/b.htm\";\"b\""};
    // Set by hand to stand for an outer flush at work. The inner call has to leave the line
    // pending and raise FlushAgain, which tells the outer one to go round once more.
    reports.ReportBusy = true;
    EXPECT_EQ(Flush(), "");
    EXPECT_EQ(reports.ReportLines.size(), 1u);
    EXPECT_TRUE(reports.FlushAgain);
}

// A line noted while the flush lets the window handle events (here: while it writes the group page)
// is written by that same flush, not left waiting for the next one.
TEST_F(ReportLogs, LinesNotedDuringAFlushAreWrittenByIt) {
    reports.ReportLines = {"046370;\"../x/b.htm\";\"b\""};
    int nested = 0;
    prompter.defaultAnswer = mrOk;
    ctx.programDir = tmp.dir() + "missing-program-dir/";  // the group page cannot be written: a message
    ctx.diagnostic = [&](const std::string&) {
        // The second round fails on the group page too and comes back here; without this guard
        // each round would add another line and ask for yet another round.
        if (nested++ > 0) return;
        reports.ReportLines.push_back("046370;\"../x/c.htm\";\"c\"");
        // The nested call is refused because the outer flush is busy. The outer one then makes a
        // second round, which is why the log ends up with b followed by c.
        EXPECT_EQ(savereportlists(reports, ctx, now), "");
    };
    Flush();
    EXPECT_TRUE(reports.ReportLines.empty());
    EXPECT_EQ(tmp.Read(DayLog()), "046370;\"../x/b.htm\";\"b\"\r\n046370;\"../x/c.htm\";\"c\"\r\n");
    EXPECT_FALSE(reports.ReportBusy);
}

TEST_F(ReportLogs, AConfigurationWithAReportIsListedInItsGroupOnly) {
    tmp.Write("report.htm", "an earlier report");
    const std::string other = "\"/other.trc\";\"/other/\"";
    tmp.Write("program/configs.log", "\"" + ctx.configFileName + "\";\"" + tmp.dir() + "\"\r\n");
    tmp.Write("program/configs.htm", "old group page");
    tmp.Write("program/Photos.log", other + "\r\n");
    config.Group = "Photos";
    // The only pending entry, naming a file that does not exist: there are no report lines to
    // write, so what changes is the group logs. The configuration leaves configs.log and is added
    // to Photos.log after the line already there.
    reports.DeleteFilesList = {tmp.dir() + "gone.htm"};
    Flush();
    EXPECT_FALSE(fs::exists(tmp.path() / "program/configs.log"));  // it was the only line there
    EXPECT_FALSE(fs::exists(tmp.path() / "program/configs.htm"));
    EXPECT_EQ(Lines("program/Photos.log"),
              (std::vector<std::string>{other, "\"" + ctx.configFileName + "\";\"" + tmp.dir() + "\""}));
    const std::string page = tmp.Read("program/Photos.htm");
    EXPECT_NE(
        page.find("<nobr><A HREF=\"file://" + tmp.dir() + "report.htm\">site.trc</A></nobr><BR>\r\n<BR>\r\n"),
        std::string::npos);
}

TEST_F(ReportLogs, AGroupLogLeftEmptyGoesWithItsPage) {
    // The directory in this line differs from the configuration's own, so the entry has to be
    // recognised by its configuration file name. It is the only line, and removing it takes the
    // log and its page away.
    tmp.Write("program/Old.log", "\"" + ctx.configFileName + "\";\"/x/\"\r\n");
    tmp.Write("program/Old.htm", "page");
    updateConfigLog(programDir + "Old.log", true, ctx);
    EXPECT_FALSE(fs::exists(tmp.path() / "program/Old.log"));
    EXPECT_FALSE(fs::exists(tmp.path() / "program/Old.htm"));
}

TEST_F(ReportLogs, AnUnmakeableDayDirectoryKeepsTheLinesPending) {
    // A plain file occupies the name, so the directory cannot be created. The line must stay for a
    // later flush, one message is shown, and the busy flag has to be cleared or later flushes
    // would be refused.
    tmp.Write(ValidDirName(ShortDateText(now)), "a file where the day directory belongs");
    reports.ReportLines = {"046370;\"../x/b.htm\";\"b\""};
    prompter.defaultAnswer = mrOk;
    EXPECT_EQ(Flush(), "");
    EXPECT_EQ(reports.ReportLines.size(), 1u);
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_FALSE(reports.ReportBusy);
}

}  // namespace
}  // namespace tramel
