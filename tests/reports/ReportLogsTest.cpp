#include "reports/ReportLogs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/LocalFiles.h"
#include "engine/text/StrDiv.h"
#include "platform/Clock.h"
#include "support/Dates.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

class ReportLogs : public testing::Test {
protected:
    std::string DayLog() const { return ValidDirName(ShortDateText(now)) + "/report.log"; }
    std::string Flush() { return savereportlists(reports, tmp.dir(), prompter, 'e', now); }

    test::TempDir tmp;
    test::ScriptedPrompter prompter;
    ReportBookkeeping reports;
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

TEST_F(ReportLogs, PermanentLinesWaitForTheirFile) {
    tmp.Write("perm/arrived.htm", "page");
    reports.PermanentReportLines = {"046370;\"perm/missing.htm\";\"m\"", "046370;\"perm/arrived.htm\";\"a\""};
    EXPECT_EQ(Flush(), "");  // no import lines: no report.log
    EXPECT_EQ(tmp.Read("p-report.log"), "046370;\"perm/arrived.htm\";\"a\"\r\n");
    EXPECT_EQ(reports.PermanentReportLines, std::vector<std::string>{"046370;\"perm/missing.htm\";\"m\""});
    EXPECT_FALSE(fs::exists(tmp.path() / DayLog()));
}

TEST_F(ReportLogs, StalePagesAreDeletedAndMissingOnesIgnored) {
    const fs::path page = tmp.Write("day/report.htm", "old report");
    reports.DeleteFilesList = {page.string(), (tmp.path() / "gone.htm").string()};
    Flush();
    EXPECT_FALSE(fs::exists(page));
    EXPECT_TRUE(reports.DeleteFilesList.empty());
}

TEST_F(ReportLogs, FilesSavedAfterAFlushMakeTheirPagesStaleAgain) {
    tmp.Write("imp/a.htm", "x");
    tmp.Write("imp/b.htm", "x");
    NoteSavedFile(reports, tmp.dir() + "imp/a.htm", tmp.dir());
    Flush();
    tmp.Write("imp/report.htm", "rebuilt report");
    NoteSavedFile(reports, tmp.dir() + "imp/b.htm", tmp.dir());
    EXPECT_EQ(reports.DeleteFilesList,
              std::vector<std::string>{ShortFilename(tmp.dir() + "imp") + "/report.htm"});
}

TEST_F(ReportLogs, AFlushFromInsideAFlushWritesNothing) {
    reports.ReportLines = {"046370;\"../x/b.htm\";\"b\""};
    reports.ReportBusy = true;
    EXPECT_EQ(Flush(), "");
    EXPECT_EQ(reports.ReportLines.size(), 1u);
}

TEST_F(ReportLogs, AnUnmakeableDayDirectoryKeepsTheLinesPending) {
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
