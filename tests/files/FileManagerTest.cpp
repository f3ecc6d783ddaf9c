/*
 * Checks deleting and renaming of imports through links dropped on a FileManager, with real files
 * in a temporary directory and scripted answers to its questions. A deletion first decides whether
 * the link may be touched, then asks, removes the files and has the report rebuilt, at once or
 * when the window closes. A rename is split into three calls: renamelink accepts the page,
 * RenameNameError checks the wanted name, and renaming moves the directory. The tests look at the
 * files left, the messages asked and the number of report runs.
 */
#include "files/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/FileTexts.h"
#include "files/FilesRig.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

class FileManagerTest : public testing::Test, protected test::FilesRig {
protected:
    FileManagerTest() {
        AddImport("day1", "Site", "http://h/dir/index.html", "index.html",
                  {"index.html-links/a.htm", "index.html-links/a.htm-img/p.gif", "index.html-img/logo.gif"});
        AddImport("day1", "Other", "http://o/start.htm", "start.htm");
        // The day's own report files are put there so that a test can see them removed after a
        // change to the day.
        tmp.Write("dl/day1/report.htm", "day page");
        tmp.Write("dl/day1/report.log", "day log");
    }

    DroppedLink Page(const std::string& relative) const {
        return {"file://" + downloadDir + relative, "", ""};
    }

    char lang = 'e';
    int reports = 0;
    bool autoReport = true;
    // Declared after the members it is built from, since members are initialised in order of
    // declaration. The hooks look at the fixture when they are called, so a test may change
    // autoReport after construction.
    FileManager manager{downloadDir, lang, prompter, [this] { ++reports; }, [this] { return autoReport; }};
};

TEST_F(FileManagerTest, DropsThatMayNotBeDeletedAreRefusedAndChangeNothing) {
    tmp.Write("outside/page.htm", "not ours");
    // The target is a page that could itself be deleted, so the refusal must come from the link
    // and not from where it leads.
    fs::create_symlink(downloadDir + "day1/Site/index.html", downloadDir + "day1/Site/alias.html");
    fs::create_symlink(tmp.dir() + "outside", downloadDir + "day1/linked");
    tmp.Write("dl/all.htm", "frameset");
    tmp.Write("dl/report.htm", "root page");
    const std::vector<DroppedLink> refused = {
        Page("report.htm"),
        Page("day1/report.htm"),
        Page("all.htm"),
        {"file://" + tmp.dir() + "outside/page.htm", "", ""},
        Page("day1/linked/page.htm"),         // through a link to a directory outside
        Page("day1/Site/alias.html"),         // a symbolic link itself
        Page("day1/Site/gone.html"),          // no longer there
        {"http://h/dir/index.html", "", ""},  // not a local file
    };
    // The snapshot starts at the temporary directory, not at the download directory, so
    // outside/page.htm is covered as well.
    const std::vector<std::string> before = FilesBelow("");
    // Any question asked by mistake would be agreed to, and the wrong deletion would then show up
    // in the comparison of the files.
    prompter.defaultAnswer = mrOk;
    for (const DroppedLink& link : refused) {
        SCOPED_TRACE(link.url);
        prompter.asked.clear();
        EXPECT_FALSE(manager.deletelink(link));
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text, kDeleteRefused.english);
        EXPECT_EQ(prompter.asked[0].kind, MsgKind::Warning);
    }
    EXPECT_EQ(FilesBelow(""), before);
    EXPECT_EQ(reports, 0);
}

TEST_F(FileManagerTest, TheStartPageTakesItsWholeImportAndTheReportFollows) {
    prompter.answers = {mrOk};
    // The box stays ticked, so later questions would still be asked.
    prompter.askAgainAnswers = {true};
    ASSERT_TRUE(manager.deletelink(Page("day1/Site/index.html")));
    EXPECT_FALSE(Exists("dl/day1/Site"));
    EXPECT_TRUE(Exists("dl/day1/Other/start.htm"));
    EXPECT_FALSE(Exists("dl/day1/report.htm"));
    EXPECT_FALSE(Exists("dl/day1/report.log"));
    EXPECT_EQ(prompter.asked[0].text, DeleteQuestion(downloadDir + "day1/Site/index.html", 'e'));
    EXPECT_TRUE(prompter.asked[0].options.askAgain);
    EXPECT_EQ(reports, 1);
}

TEST_F(FileManagerTest, AFollowedPageGoesWithItsLinksAndPicturesOnly) {
    prompter.answers = {mrOk};
    ASSERT_TRUE(manager.deletelink(Page("day1/Site/index.html-links/a.htm")));
    // a.htm and its a.htm-img directory were all that index.html-links held, so the emptied
    // directory goes too. The logo belongs to index.html and stays.
    EXPECT_FALSE(Exists("dl/day1/Site/index.html-links"));  // left empty
    EXPECT_EQ(FilesBelow("dl/day1/Site"),
              (std::vector<std::string>{"Tramel.url", "index.html", "index.html-img/logo.gif"}));
}

TEST_F(FileManagerTest, TheLastImportOfADayTakesTheDayButNeverTheDownloadDirectory) {
    AddImport("day2", "Only", "http://x/only.htm", "only.htm");
    prompter.defaultAnswer = mrOk;
    // The address is empty, so the import has to be found from the path of its shortcut.
    ASSERT_TRUE(manager.deletelink({"", "", downloadDir + "day2/Only/Tramel.url"}));  // a dropped directory
    EXPECT_FALSE(Exists("dl/day2"));
    EXPECT_TRUE(Exists("dl/day1/Site/index.html"));

    // A page with a shortcut lying in the download directory itself: the page goes, the directory stays.
    fs::remove_all(downloadDir + "day1");
    // The shortcut makes top.htm look like the start page of an import whose directory is the
    // download directory. Removing that whole directory, as for other start pages, would take the
    // root along.
    tmp.Write("dl/Tramel.url", "[InternetShortcut]\r\nURL=http://h/top.htm\r\n");
    tmp.Write("dl/top.htm", "top");
    ASSERT_TRUE(manager.deletelink(Page("top.htm")));
    EXPECT_TRUE(fs::is_directory(downloadDir));
    EXPECT_TRUE(Exists("dl/Tramel.url"));
    EXPECT_FALSE(Exists("dl/top.htm"));
}

TEST_F(FileManagerTest, AClearedAskAgainBoxStopsTheQuestionsUntilTheWindowIsShownAgain) {
    prompter.answers = {mrOk};
    prompter.askAgainAnswers = {false};
    ASSERT_TRUE(manager.deletelink(Page("day1/Site/index.html-links/a.htm")));
    // No answer is queued for this deletion; that the count below stays at one shows it went
    // through without a question.
    ASSERT_TRUE(manager.deletelink(Page("day1/Site/index.html-img/logo.gif")));
    EXPECT_EQ(prompter.asked.size(), 1u);
    // Showing the window again brings the question back, and Cancel must then leave the page
    // alone.
    manager.Shown();
    prompter.answers = {mrCancel};
    EXPECT_FALSE(manager.deletelink(Page("day1/Other/start.htm")));
    EXPECT_TRUE(Exists("dl/day1/Other/start.htm"));
}

TEST_F(FileManagerTest, WithoutAutoTheReportWaitsForTheWindowToClose) {
    autoReport = false;
    prompter.answers = {mrOk};
    ASSERT_TRUE(manager.deletelink(Page("day1/Other/start.htm")));
    // The deletion only marks the report as due. Closing runs it and clears the mark, so a second
    // Closing adds no further run.
    EXPECT_TRUE(manager.ReportPending());
    EXPECT_EQ(reports, 0);
    manager.Closing();
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(manager.ReportPending());
    manager.Closing();
    EXPECT_EQ(reports, 1);
}

TEST_F(FileManagerTest, RenamingIsOfferedOnlyForPagesOfImports) {
    tmp.Write("dl/day1/loose.htm", "directly in the day");
    // Each path fails for its own reason: loose.htm lies in the day and not in an import,
    // report.htm is the day's report, gone.htm does not exist, and a.htm lies one level too deep.
    for (const char* refused :
         {"day1/loose.htm", "day1/report.htm", "day1/Site/gone.htm", "day1/Site/index.html-links/a.htm"}) {
        SCOPED_TRACE(refused);
        prompter.asked.clear();
        prompter.answers = {mrOk};
        EXPECT_FALSE(manager.renamelink(Page(refused)));
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text, kRenameRefused.english);
    }
    // The address of a dragged link is escaped; the page's name is not.
    tmp.Write("dl/day1/Site/my page.htm", "x");
    EXPECT_EQ(manager.renamelink(Page("day1/Site/my%20page.htm")), downloadDir + "day1/Site/my page.htm");
}

TEST_F(FileManagerTest, TheNewNameMustBeGivenFreeAndValid) {
    const std::string page = downloadDir + "day1/Site/index.html";
    // An empty result means the name may be used. A taken name is appended to the message, as in
    // "Other ) ". The name ".." counts as taken rather than invalid, as that directory exists.
    const struct {
        std::string name, error;
    } cases[] = {
        {"", std::string(kRenameNameMissing.english)},
        {"Other", std::string(kRenameNameTaken.english) + "Other ) "},
        {"a:b", std::string(kRenameNameInvalid.english)},
        {"a/b", std::string(kRenameNameInvalid.english)},
        {"..", std::string(kRenameNameTaken.english) + ".. ) "},
        {"New name", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(manager.RenameNameError(page, c.name), c.error) << c.name;
}

TEST_F(FileManagerTest, RenamingMovesTheImportDirectoryAndRebuildsTheReport) {
    const std::string page = downloadDir + "day1/Site/index.html";
    ASSERT_TRUE(manager.renaming(page, "New name"));
    EXPECT_EQ(FilesBelow("dl/day1/New name"),
              (std::vector<std::string>{"Tramel.url", "index.html", "index.html-img/logo.gif",
                                        "index.html-links/a.htm", "index.html-links/a.htm-img/p.gif"}));
    EXPECT_FALSE(Exists("dl/day1/Site"));
    // The hook here just counts, so the removed day report is not written again.
    EXPECT_FALSE(Exists("dl/day1/report.htm"));
    EXPECT_EQ(reports, 1);

    // A name taken meanwhile is never replaced.
    prompter.answers = {mrOk};
    // Calling renaming without RenameNameError first stands for a name that became taken between
    // the check and the move. Both imports must survive.
    EXPECT_FALSE(manager.renaming(downloadDir + "day1/New name/index.html", "Other"));
    EXPECT_TRUE(Exists("dl/day1/Other/start.htm"));
    EXPECT_TRUE(Exists("dl/day1/New name/index.html"));
    EXPECT_EQ(prompter.asked.back().kind, MsgKind::Error);
}

}  // namespace
}  // namespace tramel
