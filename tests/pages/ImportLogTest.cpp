// import.log: the line format with its quoting of awkward addresses, the duplicate match on the URL
// field, and the compaction into import.old.
#include "pages/import/ImportLog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "pages/import/ImportTexts.h"
#include "pages/import/LogCompaction.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

TEST(ImportLog, LinesRoundTripWithTheUrlQuotedOnlyWhenItMustBe) {
    struct Case {
        std::string url, line, readBack;
    };
    // The directory is quoted in each line, the URL only when it holds a semicolon or a double
    // quote: unquoted, a;b would be read as two fields and shift the directory out of its place.
    const std::vector<Case> cases = {
        {"http://h/a.html", "1/2/03;10:00:00;http://h/a.html;\"/dl/A/\";", "http://h/a.html"},
        {"http://h/a;b.html", "1/2/03;10:00:00;\"http://h/a;b.html\";\"/dl/A/\";", "http://h/a;b.html"},
        // a double quote cannot be carried inside a quoted field: it is dropped, the fields stay in place
        {"http://h/a\"b", "1/2/03;10:00:00;\"http://h/a\"\"b\";\"/dl/A/\";", "http://h/ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string line = WriteImportLogLine({"1/2/03", "10:00:00", c.url, "/dl/A/"});
        EXPECT_EQ(line, c.line);
        const ImportLogLine read = ReadImportLogLine(line);
        EXPECT_EQ(read.url, c.readBack);
        EXPECT_EQ(read.dir, "/dl/A/");
        EXPECT_EQ(read.date, "1/2/03");
        EXPECT_EQ(read.time, "10:00:00");
    }
}

TEST(ImportLog, EarlierImportsAreMatchedOnTheWholeUrlField) {
    // The address of x.html has two lines with the same directory, one with another and one with
    // none, and the list ends in an empty line.
    const std::vector<std::string> lines = {
        WriteImportLogLine({"d", "t", "http://a/x.html", "/dl/X/"}),
        WriteImportLogLine({"d", "t", "http://a/x;y", "/dl/Y/"}),
        WriteImportLogLine({"d", "t", "http://a/q\"z", "/dl/Q/"}),
        WriteImportLogLine({"d", "t", "http://a/x.html", "/dl/X/"}),
        WriteImportLogLine({"d", "t", "http://a/x.html", "/dl/X-00001/"}),
        WriteImportLogLine({"d", "t", "http://a/x.html", ""}),
        "",
    };
    struct Case {
        std::string url;
        std::vector<std::string> dirs;
    };
    // /dl/X/ comes back once though logged twice, and the line without a directory adds nothing.
    // The address with a double quote is found although reading its line drops the quote, so
    // comparing the read field with the address as it stands would miss it. An empty address does
    // not match the empty line.
    const std::vector<Case> cases = {
        {"http://a/x", {}},  // not the line of http://a/x.html, nor that of http://a/x;y
        {"http://a/x.html", {"/dl/X/", "/dl/X-00001/"}},
        {"http://a/x;y", {"/dl/Y/"}},
        {"http://a/q\"z", {"/dl/Q/"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ImportDirsOf(lines, c.url), c.dirs) << c.url;
}

TEST(ImportLog, AppendedLinesEndWithCrLf) {
    test::TempDir tmp;
    const fs::path log = tmp.path() / kImportLogName;
    ASSERT_TRUE(AppendImportLogLine(log, {"d", "t", "http://a/", "/dl/A/"}));
    ASSERT_TRUE(AppendImportLogLine(log, {"d", "t", "http://b/", "/dl/B/"}));
    EXPECT_EQ(tmp.Read(kImportLogName), "d;t;http://a/;\"/dl/A/\";\r\nd;t;http://b/;\"/dl/B/\";\r\n");
    // The folder of this log does not exist, so the file cannot be opened and the append answers
    // false.
    EXPECT_FALSE(AppendImportLogLine(tmp.path() / "missing" / kImportLogName, {"d", "t", "u", "x"}));
}

// Takes the place of the program's windows and records the calls, so that a test can check both
// their number and their order.
struct Windows : CompactionWindows {
    std::vector<bool> states;
    int beeps = 0;
    void SetWindowsEnabled(bool enabled) override { states.push_back(enabled); }
    void Beep() override { ++beeps; }
};

// GoogleTest builds a new fixture for each test, so the directory, the scripted answers and the
// recorded calls do not carry over.
class Compaction : public ::testing::Test {
protected:
    // One complete log line for dir with its CR LF, used both to fill the log and as the expected
    // text.
    std::string Line(const std::string& dir) {
        return WriteImportLogLine({"d", "t", "http://a/", dir}) + "\r\n";
    }
    test::TempDir tmp;
    test::ScriptedPrompter prompter;
    Windows windows;
};

TEST_F(Compaction, LinesOfVanishedDirectoriesMoveToImportOld) {
    const std::string kept = tmp.dir() + "kept/";
    fs::create_directory(kept);
    // An import.old from an earlier run must be added to, not replaced.
    tmp.Write("import.old", "old line\r\n");
    tmp.Write(kImportLogName, Line(kept) + Line(tmp.dir() + "gone/") + Line(kept));
    // One answer for the warning, one for the result message.
    prompter.answers = {mrOk, mrOk};
    LogCompButtonClick(tmp.dir(), prompter, 'e', windows);

    // Two of the three lines stay, although they are equal: a line moves out because its directory
    // is missing, not because it is repeated.
    EXPECT_EQ(tmp.Read(kImportLogName), Line(kept) + Line(kept));
    EXPECT_EQ(tmp.Read("import.old"), "old line\r\n" + Line(tmp.dir() + "gone/"));
    EXPECT_FALSE(fs::exists(tmp.path() / "import.new"));
    EXPECT_EQ(prompter.Texts(),
              (std::vector<std::string>{CompactionWarning(tmp.dir(), 'e'), CompactionResult(2, 3, 'e')}));
    // The windows are disabled first and enabled again afterwards, once each.
    EXPECT_EQ(windows.states, (std::vector<bool>{false, true}));
    EXPECT_EQ(windows.beeps, 1);
}

TEST_F(Compaction, LogWhoseDirectoriesAllExistIsKeptWhole) {
    tmp.Write("import.old", "old line\r\n");
    const std::string log = Line(tmp.dir()) + Line(tmp.dir());
    tmp.Write(kImportLogName, log);
    std::string why;
    // Called directly, without the button's messages, so that the count itself can be checked: 2
    // of 2 lines kept, and nothing added to import.old.
    const std::optional<CompactionCount> count = CompactImportLog(tmp.path(), why);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->kept, 2);
    EXPECT_EQ(count->total, 2);
    EXPECT_EQ(tmp.Read(kImportLogName), log);
    EXPECT_EQ(tmp.Read("import.old"), "old line\r\n");
}

TEST_F(Compaction, MissingLogChangesNothingAndEnablesTheWindows) {
    // The second answer goes to the message that no log was found.
    prompter.answers = {mrOk, mrOk};
    LogCompButtonClick(tmp.dir(), prompter, 'e', windows);
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{CompactionWarning(tmp.dir(), 'e'),
                                                          std::string(kLogNotFound.english)}));
    EXPECT_EQ(windows.states, (std::vector<bool>{false, true}));
    EXPECT_EQ(windows.beeps, 0);
    // Without a log to work on, neither import.old nor import.new may be created.
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(Compaction, CancelledWarningDoesNothing) {
    tmp.Write(kImportLogName, Line(tmp.dir() + "gone/"));
    // A single answer is enough: the cancel ends the run before the windows are disabled, so
    // states stays empty.
    prompter.answers = {mrCancel};
    LogCompButtonClick(tmp.dir(), prompter, 'e', windows);
    EXPECT_EQ(tmp.Read(kImportLogName), Line(tmp.dir() + "gone/"));
    EXPECT_TRUE(windows.states.empty());
}

}  // namespace
}  // namespace tramel
