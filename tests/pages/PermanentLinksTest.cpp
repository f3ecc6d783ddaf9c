// Permanent links: the line format, the joker form of save patterns, passwords at rest, and the
// processing that turns lines into entries of the work list.
#include "pages/permanent/PermanentLinks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/StrDiv.h"
#include "pages/permanent/PermanentLinksFormat.h"
#include "pages/permanent/PermanentLinksStore.h"
#include "pages/permanent/PermanentLinksTexts.h"
#include "platform/Clock.h"
#include "support/Dates.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

TEST(PermanentLinkFormat, WritesTheStoredLayoutAndQuotesFieldsHoldingSemicolons) {
    TPermanentLink link;
    link.address = "http://h/d.htm";
    link.title = "Daily";
    link.pattern = "/data/<date>/";
    link.overwrite = link.checkModified = link.thumbnails = "1";
    // After the quoted pattern come date directory 0, overwrite 1, change check 1, an empty range,
    // level 0 and thumbnails 1. The fields not set above show their defaults.
    EXPECT_EQ(WritePermanentLink(link), "http://h/d.htm;;Daily;\"/data/<date>/\";0;1;1;;0;1;");

    link.title = "news; daily";
    link.referer = "http://h/a;b";
    link.address = "http://h/x;y.htm";
    link.level = "2|sport";
    const std::string line = WritePermanentLink(link);
    // The fields with a semicolon are now quoted, and so is the level because of its bar. The
    // pattern was already in quotes without either.
    EXPECT_EQ(
        line,
        "\"http://h/x;y.htm\";\"http://h/a;b\";\"news; daily\";\"/data/<date>/\";0;1;1;;\"2|sport\";1;");
    const TPermanentLink back = ReadPermanentLink(line);
    EXPECT_EQ(back.address, link.address);
    EXPECT_EQ(back.referer, link.referer);
    EXPECT_EQ(back.title, link.title);
    EXPECT_EQ(back.level, "2|sport");
    EXPECT_EQ(back.thumbnails, "1");
}

// Every field in turn holds separators, quotes and "|": the line reads back whole, the other fields in
// their places.
TEST(PermanentLinkFormat, EveryFieldRoundTripsWithSemicolonsQuotesAndBars) {
    TPermanentLink plain;
    plain.address = "http://h/d.htm";
    plain.referer = "http://h/";
    plain.title = "Daily";
    plain.pattern = "/data/<date>/";
    plain.range = "-10|20";
    plain.level = "2|sport";
    // Pointers to members let one loop put each text into each field: ten fields and ten texts
    // give 100 lines.
    std::string TPermanentLink::*const fields[] = {
        &TPermanentLink::address,       &TPermanentLink::referer, &TPermanentLink::title,
        &TPermanentLink::pattern,       &TPermanentLink::dateDir, &TPermanentLink::overwrite,
        &TPermanentLink::checkModified, &TPermanentLink::range,   &TPermanentLink::level,
        &TPermanentLink::thumbnails};
    const char* const texts[] = {"5\" floppy", "a;b",       "\"", "\"\"",  "\"x\"",
                                 "a|b",        "x\";|\"y;", ";",  "\";\"", "2|\"q\""};
    for (std::string TPermanentLink::*field : fields) {
        for (const char* text : texts) {
            TPermanentLink link = plain;
            link.*field = text;
            const std::string line = WritePermanentLink(link);
            // The whole link is compared, so a separator that leaked out and pushed a neighbour
            // aside would show, even if the changed field itself read back correctly.
            EXPECT_EQ(ReadPermanentLink(line), link) << line;
            EXPECT_TRUE(line.ends_with(";")) << line;
        }
    }
}

// Lines written before quotes were doubled: a bare quote inside the title no longer swallows the fields
// after it, and quoted fields read as they did.
TEST(PermanentLinkFormat, ReadsLinesOfTheOlderForm) {
    struct Case {
        const char* line;
        const char* title;
        const char* pattern;
        const char* level;
    } cases[] = {
        {"http://h/f.htm;;5\" floppy;\"/d/\";0;1;1;;1;0;", "5\" floppy", "/d/", "1"},
        {"http://h/f.htm;;a \"b\" c;\"/d/x.htm\";0;1;1;;\"2|sport\";0;", "a \"b\" c", "/d/x.htm", "2|sport"},
        {"http://h/f.htm;;\"news; daily\";\"/d/\";0;1;1;5|6;0;1;", "news; daily", "/d/", "0"},
    };
    // Level and overwrite come after the title in the line. Checking them shows that a quote in
    // the title has not shifted the later fields: in the first line the title keeps its single
    // quote, and "1" is still found as the level.
    for (const Case& c : cases) {
        const TPermanentLink link = ReadPermanentLink(c.line);
        EXPECT_EQ(link.address, "http://h/f.htm") << c.line;
        EXPECT_EQ(link.title, c.title) << c.line;
        EXPECT_EQ(link.pattern, c.pattern) << c.line;
        EXPECT_EQ(link.level, c.level) << c.line;
        EXPECT_EQ(link.overwrite, "1") << c.line;
    }
}

TEST(PermanentLinkFormat, SternForJoker) {
    struct Case {
        std::string pattern, name, joker;
    } cases[] = {
        {"/news/", "a.htm", "/news/*/a.htm"},
        {"/news/<DATE>-<name>", "a.htm", "/news/*-a.htm"},
        {"/news/a.htm", "a.htm", "/news/a.htm"},
        {"/news/<Time>.htm", "x.htm", "/news/*.htm"},
        {"/news/<name>", "<date>.htm", "/news/<date>.htm"},  // a name is not searched again
        {"", "a.htm", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SternForJoker(c.pattern, c.name), c.joker) << c.pattern;
}

// Two patterns with a star clash when the parts before it are equal and one tail occurs in the
// other. The test is symmetric, so the order in which two rows are compared does not matter.
// Without a star, equal paths clash and the differing ones here do not.
TEST(PermanentLinkFormat, JokerPatternsClash) {
    struct Case {
        std::string a, b;
        bool clash;
    } cases[] = {
        {"/x/*/a.htm", "/x/*/a.htm.bak", true},  // the tail of the first occurs in the second
        {"/x/*/a.htm.bak", "/x/*/a.htm", true},  // and the other way round
        {"/x/a.htm", "/y/a.htm", false},        {"/x/a.htm", "/x/a.htm", true},
        {"/x/*/a.htm", "/y/*/a.htm", false},  // heads differ
    };
    for (const Case& c : cases) EXPECT_EQ(JokerPatternsClash(c.a, c.b), c.clash) << c.a << " " << c.b;
}

class PermanentSecrets : public testing::Test {
protected:
    // Set up before the store, whose key file lies in it, and destroyed after the store.
    test::TempDir tmp;
    SecretStore secrets{tmp.path() / "tramel.key"};
};

TEST_F(PermanentSecrets, PlainLoginsAreProtectedOnLoadingAndRestoredWhole) {
    const std::string plain = "joe:a:b;c|https://h/x.htm;;Daily;\"/d/\";0;1;0;;0;0;";
    // The login field is quoted in the file because the password holds a semicolon. It has to be
    // taken out of its quotes before the login can be split off.
    const std::string trc =
        tmp.Write("a.trc",
                  "[LoadPermanent]\r\n1=\"joe:a:b;c|https://h/x.htm\";;Daily;\"/d/\";0;1;0;;0;0;\r\n")
            .string();
    // Loading already replaces the password: the line in memory has "joe:enc:" and no longer
    // "a:b". Code that needs the real login has to call RevealPermanentLogin first.
    PermanentSection loaded = LoadPermanentLinks(trc, secrets);
    ASSERT_EQ(loaded.lines.size(), 1u);
    EXPECT_EQ(loaded.lines[0].find("a:b"), std::string::npos);
    EXPECT_NE(loaded.lines[0].find("joe:enc:"), std::string::npos);
    EXPECT_EQ(GetField(RevealPermanentLogin(loaded.lines[0], secrets), ";", "\"", 0),
              "joe:a:b;c|https://h/x.htm");

    SavePermanentLinks(trc, loaded);
    EXPECT_EQ(tmp.Read("a.trc").find("a:b;c"), std::string::npos);
    // A second load gives the very same lines, so a password that is already protected is not
    // protected again.
    EXPECT_EQ(LoadPermanentLinks(trc, secrets).lines, loaded.lines);
    EXPECT_EQ(RevealPermanentLogin(plain, secrets), plain);  // nothing to restore
}

TEST(PermanentEntry, DirectoryPatternGetsOneDateDirectoryAndTheFileName) {
    // The expected directory comes from the same date functions, so the test does not depend on
    // the form of the date.
    const std::time_t day = test::Noon(2026, 3, 9);
    const std::string date = ValidDirName(ShortDateText(day));
    struct Case {
        std::string address, dateFlag, target;
    } cases[] = {
        {"http://h/a.htm", "1", "/news/" + date + "/a.htm"},
        {"http://h/dir/", "1", "/news/" + date + "/"},
        {"http://h/a.htm", "0", "/news/a.htm"},
    };
    for (const Case& c : cases) {
        // With flag "1" the date directory goes between pattern and file name. An address ending
        // in "/" supplies no name, so the target ends with the date directory; with "0" the name
        // follows the pattern directly.
        const TLinkEntry entry =
            PermanentEntry(c.address + ";;T;\"/news/\";" + c.dateFlag + ";1;0;;0;0;", false, day);
        EXPECT_EQ(entry.target, c.target) << c.address;
        // Once added here, the transfer must not add another date directory.
        EXPECT_FALSE(entry.dateDir) << c.address;
        EXPECT_EQ(entry.address, c.address);
    }
}

TEST(PermanentEntry, ChangeCheckFindsTheNewestStoredVersion) {
    test::TempDir tmp;
    // Starting from noon, 86400 seconds less is on the day before, even if the clock was changed
    // by an hour in between.
    const std::time_t day = test::Noon(2026, 3, 9);
    // The date is part of the file name here, so versions of different days lie side by side in
    // one directory, and an earlier one can be found.
    const std::string pattern = tmp.dir() + "<date>-<name>";
    const std::string yesterday = tmp.dir() + ValidDirName(ShortDateText(day - 86400)) + "-a.htm";
    tmp.Write(fs::path(yesterday).filename().string(), "old");

    // The "1" after the two zeros asks for the change check. Yesterday's file fits the pattern, so
    // it becomes the file to compare with and freshness holds a date, while the target carries the
    // date of the given day. Of the range "5|10" the first number ends up in range.saved.
    TLinkEntry checked = PermanentEntry("http://h/a.htm;r;T;\"" + pattern + "\";0;0;1;5|10;1;1;", false, day);
    EXPECT_EQ(checked.compareFile, yesterday);
    EXPECT_TRUE(ParseShortDateTime(checked.freshness).has_value()) << checked.freshness;
    EXPECT_EQ(checked.target, tmp.dir() + ValidDirName(ShortDateText(day)) + "-a.htm");
    EXPECT_EQ(checked.referer, "r");
    EXPECT_EQ(checked.range.saved, 5);

    // A directory pattern never finds an earlier version; without the check both stay empty.
    TLinkEntry directory = PermanentEntry("http://h/a.htm;;T;\"" + tmp.dir() + "\";0;0;1;;0;0;", false, day);
    // The check is asked for but no version was found, so freshness has "1" instead of a date.
    // With the check off, as below, it is empty.
    EXPECT_EQ(directory.freshness, "1");
    EXPECT_EQ(directory.compareFile, "");
    TLinkEntry unchecked = PermanentEntry("http://h/a.htm;;T;\"" + pattern + "\";0;0;0;;0;0;", false, day);
    EXPECT_EQ(unchecked.freshness, "");
    EXPECT_EQ(unchecked.compareFile, "");
}

class PermanentProcessing : public testing::Test {
protected:
    TConfiguration config;
    PermanentSection permanent;
    WorkLists lists;
    ReportBookkeeping reports;
    test::TempDir tmp;
    // Needs tmp to exist already, so it has to stay below it.
    SecretStore secrets{tmp.path() / "tramel.key"};
    test::ScriptedPrompter prompter;
    // Raised by the two callbacks set in Process, so a test can tell whether loading was started
    // or the list window was opened.
    int loads = 0, listShown = 0;

    PermanentProcessing() {
        for (const char* name : {"a", "b", "c"})
            permanent.lines.push_back("http://h/" + std::string(name) + ".htm;;T" + name + ";\"" + tmp.dir() +
                                      "\";0;1;0;;0;0;");
        // One letter for each line in the same order: a and c are active, b is inactive.
        permanent.inactiveFlags = "aia";
    }

    // Runs the command as one of its senders and returns the indexes of the lines it queued.
    // `rows` stands for the selection in the list window and matters for the load button.
    std::vector<size_t> Process(PermanentSender sender, std::vector<size_t> rows = {}) {
        PermanentContext context{config, permanent, lists, reports, secrets, prompter, 'e', tmp.dir()};
        context.loadlist = [this] { ++loads; };
        context.showListWindow = [this] { ++listShown; };
        return processpermanenttodolist1Click(context, sender, rows);
    }
};

TEST_F(PermanentProcessing, CommandAsksWithTitleAndPatternAndQueuesTheCheckedLines) {
    // The answer starts with the index of the line in the whole list. Just a and c are offered, so
    // c is second in the question, yet its number is 2 and not 1.
    prompter.selections = {{"2;;\"Tc\";"}};
    EXPECT_EQ(Process(PermanentSender::Command), std::vector<size_t>{2});
    ASSERT_EQ(prompter.selectionTexts.size(), 1u);
    // The question is worded for two lines, as the inactive b is not offered.
    EXPECT_EQ(prompter.selectionTexts[0], ProcessPermanentQuestion(2, 'e'));
    ASSERT_EQ(lists.liste.size(), 1u);
    EXPECT_EQ(lists.liste[0].target, tmp.dir() + "c.htm");
    EXPECT_EQ(lists.WorkCount(), 1);
    ASSERT_EQ(reports.PermanentReportLines.size(), 1u);
    // The report names the file relative to the download directory, followed by the title.
    EXPECT_NE(reports.PermanentReportLines[0].find("\"c.htm\";\"Tc\""), std::string::npos);
    EXPECT_EQ(loads, 1);
}

// The items of the question carry the save pattern beside the title.
struct ItemRecorder : test::ScriptedPrompter {
    std::vector<std::string> items;
    std::vector<std::string> SelectionDialog(const std::vector<std::string>& shown, const std::string& text,
                                             char lang) override {
        items = shown;
        return ScriptedPrompter::SelectionDialog(shown, text, lang);
    }
};

TEST_F(PermanentProcessing, QuestionShowsWhereEachLineSavesAndCancelQueuesNothing) {
    ItemRecorder recorder;
    // An empty selection stands for a cancelled question.
    recorder.selections = {{}};
    // Built by hand because Process passes the plain prompter of the fixture.
    PermanentContext context{config, permanent, lists, reports, secrets, recorder, 'e', tmp.dir()};
    context.loadlist = [this] { ++loads; };
    EXPECT_TRUE(processpermanenttodolist1Click(context, PermanentSender::Command).empty());
    ASSERT_EQ(recorder.items.size(), 2u);
    // The title field of the item is extended by three blanks and the pattern in brackets; the
    // stored title itself is "Tc".
    EXPECT_EQ(GetField(recorder.items[1], ";", "\"", 2), "Tc   [" + tmp.dir() + "]");
    EXPECT_TRUE(lists.liste.empty());
    EXPECT_EQ(loads, 1);  // loading starts anyway
}

TEST_F(PermanentProcessing, AllInactiveShowsTheMessageAndQueuesNothing) {
    permanent.inactiveFlags = "iii";
    // OK on this message carries the caption "show &list". It opens the list window and queues
    // nothing, and unlike after a cancelled question loading is not started.
    prompter.answers = {mrOk};
    EXPECT_TRUE(Process(PermanentSender::Command).empty());
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, AllInactiveMessage(3, 'e'));
    EXPECT_EQ(prompter.asked[0].options.okCaption, "show &list");
    EXPECT_EQ(listShown, 1);
    EXPECT_EQ(loads, 0);

    // The list window's "load" takes the selected rows whatever their letters, without asking.
    EXPECT_EQ(Process(PermanentSender::LoadButton, {2, 0}), (std::vector<size_t>{0, 2}));
    EXPECT_EQ(lists.liste.size(), 2u);
    // The one message from before is still the last, so the button asked nothing.
    EXPECT_EQ(prompter.asked.size(), 1u);
}

TEST_F(PermanentProcessing, ScriptTakesTheActiveLinesWithoutAsking) {
    permanent.inactiveFlags = "ai";  // the letter missing for the third line counts as active
    EXPECT_EQ(Process(PermanentSender::Script), (std::vector<size_t>{0, 2}));
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_TRUE(prompter.selectionTexts.empty());
}

// The permanent report names the version by its title as typed, quotes and separators included.
TEST_F(PermanentProcessing, TheReportLineCarriesTheTitleAsTyped) {
    // Reading and writing the link instead of editing the line as text leaves the quoting of this
    // title to the format functions.
    TPermanentLink link = ReadPermanentLink(permanent.lines[0]);
    link.title = "5\" floppy; \"disk\"";
    permanent.lines = {WritePermanentLink(link)};
    EXPECT_EQ(Process(PermanentSender::Script), std::vector<size_t>{0});
    ASSERT_EQ(reports.PermanentReportLines.size(), 1u);
    // The report line has a quoting of its own to get through: the title must come back with its
    // three quotes and its semicolon.
    EXPECT_EQ(ReadReportLine(reports.PermanentReportLines[0]).title, link.title);
    EXPECT_EQ(ReadReportLine(reports.PermanentReportLines[0]).path, "a.htm");
}

TEST_F(PermanentProcessing, EntriesCarryTheLoginInTheClear) {
    permanent.lines = {ProtectPermanentLogin("u:p|http://h/a.htm;;T;\"/d/\";0;1;0;;0;0;", secrets)};
    // Makes sure the line really is protected at the start. Otherwise the last check would hold
    // without anything having been restored.
    ASSERT_EQ(permanent.lines[0].find("u:p|"), std::string::npos);
    Process(PermanentSender::LoadButton, {0});
    ASSERT_EQ(lists.liste.size(), 1u);
    // The work list entry has the login before the bar in clear text, while the permanent line it
    // came from was protected.
    EXPECT_EQ(lists.liste[0].address, "u:p|http://h/a.htm");
}

}  // namespace
}  // namespace tramel
