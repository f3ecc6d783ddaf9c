/*
 * Runs the export of saved pages against real files in a temporary directory: entries are picked
 * from a tree of available ones, then copied, moved or deleted. The fixture builds the files and
 * fills the selection; a test adds entries, queues the answers for the dialogs and calls Proceed.
 * It then compares the disk, the questions asked and the calls the hooks recorded. The answers
 * must be set before Proceed and in the order of the questions. The last two tests cover the check
 * of a destination and the filling of the trees from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/ExportDestination.h"
#include "files/ExportProceed.h"
#include "files/FileTexts.h"
#include "files/FilesRig.h"
#include "platform/Clock.h"
#include "reports/ReportContext.h"
#include "support/Dates.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// The progress window's cancel button, pressed as the file loop starts.
class CancellingPrompter : public test::ScriptedPrompter {
public:
    void ShowProgress(const std::string& text, int position, char lang,
                      const DialogOptions& options) override {
        ScriptedPrompter::ShowProgress(text, position, lang, options);
        // The action runs inside this call, so the cancel is already known when the loop reaches
        // its first file. Other progress texts must not trigger it, and a window without an extra
        // action has nothing to call.
        if (text.starts_with("copy files") && options.extraAction) options.extraAction();
    }
};

class ExportTest : public testing::Test, protected test::FilesRig {
protected:
    // The tests rely on these counts: day1/Site has four files and day1/Other two, each including
    // its Tramel.url. Site exists on both days with different addresses, which makes the name
    // clash in a shared destination. The day's report files are extra and are not counted as
    // processed.
    ExportTest() {
        AddImport("day1", "Site", "http://h/index.html", "index.html",
                  {"index.html-links/a.htm", "index.html-img/logo.gif"});
        AddImport("day1", "Other", "http://o/start.htm", "start.htm");
        AddImport("day2", "Site", "http://h2/index.html", "index.html");
        tmp.Write("dl/day1/report.htm", "day page");
        tmp.Write("dl/day1/report.log", "day log");
        tmp.Write("dl/perm/news.htm", "news");
        tmp.Write("dl/perm/news.htm-links/a.htm", "a");
        tmp.Write("dl/perm/news.htm-img/p.gif", "p");
        permanentLines = {DateToStrSix(test::Noon(2026, 12, 1)) + ";\"perm/news.htm\";\"News\""};
        // The day lines are given newest first, and each names its day and then its entries. The
        // permanent version comes separately, as a line with date, path and title.
        selection.Fill(downloadDir,
                       {"\"day2\";\"Site/index.html\"", "\"day1\";\"Site/index.html\";\"Other/start.htm\""},
                       permanentLines);
        // The hooks only record what they are called with, so a test can check the order of the
        // reports and no real window or directory is opened.
        hooks.report = [this](const std::string& root, bool full) { reports.push_back({root, full}); };
        hooks.setWindowEnabled = [this](bool on) { windowEnabled = on; };
        hooks.openDirectory = [this](const std::string& dir) { opened = dir; };
    }

    // Made with the same conversion as the tree's entry, so the tests do not depend on how a date
    // is written.
    std::string NewsDate() const { return ShortDateText(test::Noon(2026, 12, 1)); }

    // The internal flag marks a destination inside the download directory. The English texts are
    // chosen by 'e', and the number of files handled ends up in processed.
    ExportOutcome Proceed(ExportAction action, const std::string& destination, bool internal = false) {
        return WeiterButtonClick(selection, {action, destination, internal}, prompter, 'e', hooks,
                                 &processed);
    }

    std::vector<std::string> permanentLines;
    ExportSelection selection;
    ExportHooks hooks;
    std::vector<std::pair<std::string, bool>> reports;
    // Holds the last state the action asked for; a stopped action must leave it true, or the user
    // could not go on.
    bool windowEnabled = true;
    std::string opened;
    std::size_t processed = 0;
    // Not created here: most tests need a destination that does not exist yet. The base class is
    // built before this member, so tmp is ready.
    std::string out = tmp.dir() + "out/";
};

TEST_F(ExportTest, TheAvailableTreeListsDaysNewestFirstAndThePermanentDatesFirst) {
    const auto& roots = selection.Available().Roots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0].text, kPermanentRoot);
    EXPECT_EQ(roots[0].children, std::vector<std::string>{NewsDate()});
    EXPECT_EQ(roots[1].text, "day2");
    EXPECT_EQ(roots[2].children, (std::vector<std::string>{"Site/index.html", "Other/start.htm"}));
}

TEST_F(ExportTest, CopyKeepsTheEntryAndTheSizeReturnsToNothing) {
    std::int64_t siteBytes = 0;
    // The expected size is summed from the disk, so it includes the links, pictures and Tramel.url
    // of the import and not just its page.
    for (const std::string& file : FilesBelow("dl/day1/Site"))
        siteBytes += static_cast<std::int64_t>(fs::file_size(downloadDir + "day1/Site/" + file));
    ASSERT_EQ(selection.Add({"day1", "Site/index.html"}, ExportAction::Copy, false),
              ExportSelection::AddResult::Added);
    EXPECT_EQ(selection.Size(), siteBytes);
    EXPECT_TRUE(selection.Available().Has({"day1", "Site/index.html"}));
    selection.Add({"day1", "Site/index.html"}, ExportAction::Copy, false);  // already selected: no bytes
    EXPECT_EQ(selection.Size(), siteBytes);
    selection.Remove({"day1", "Site/index.html"});
    EXPECT_EQ(selection.Size(), 0);
    EXPECT_TRUE(selection.Selected().Empty());
}

// An empty second part names the whole day. Taking the only entry of day1/Other leaves day1 in the
// tree, while day2 disappears as a whole and returns with its entry when it is removed from the
// selection.
TEST_F(ExportTest, MoveAndDeleteTakeTheEntryOutOfTheAvailableTree) {
    selection.Add({"day1", "Other/start.htm"}, ExportAction::Move, false);
    EXPECT_FALSE(selection.Available().Has({"day1", "Other/start.htm"}));
    selection.Add({"day2", ""}, ExportAction::Delete, false);
    EXPECT_FALSE(selection.Available().Has({"day2", ""}));
    selection.Remove({"day2", ""});
    EXPECT_TRUE(selection.Available().Has({"day2", "Site/index.html"}));
    EXPECT_FALSE(selection.Selected().Has({"day2", ""}));
}

// The last argument says that the destination is internal. The refusal comes when the entry is
// added, so nothing reaches the selection.
TEST_F(ExportTest, PermanentVersionsNeverGoIntoAnInternalDirectory) {
    EXPECT_EQ(selection.Add({std::string(kPermanentRoot), NewsDate()}, ExportAction::Copy, true),
              ExportSelection::AddResult::PermanentRefused);
    EXPECT_TRUE(selection.Selected().Empty());
}

TEST_F(ExportTest, CopyingAnImportGivesTheDestinationItsDayAndEveryFile) {
    selection.Add({"day1", "Site/index.html"}, ExportAction::Copy, false);
    // One answer is enough, for the closing message: a copy into a new destination asks for no
    // confirmation.
    prompter.answers = {mrOk};
    ASSERT_EQ(Proceed(ExportAction::Copy, out), ExportOutcome::Done);
    EXPECT_EQ(FilesBelow("out/day1/Site"), FilesBelow("dl/day1/Site"));
    EXPECT_EQ(tmp.Read("out/day1/Site/index.html-img/logo.gif"), "content of index.html-img/logo.gif");
    EXPECT_EQ(FilesBelow("dl/day1/Site").size(), 4u);  // the source stays
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{{out, true}}));
    EXPECT_EQ(prompter.asked.back().text, "Processed 4 files.\r\nDestination directory : " + out);
    // Presses the extra button of the closing message, which must open the destination.
    prompter.asked.back().options.extraAction();
    EXPECT_EQ(opened, out);
    EXPECT_TRUE(selection.Selected().Empty());
    EXPECT_TRUE(selection.Available().Has({"day1", "Site/index.html"}));
}

TEST_F(ExportTest, ImportsOfTheSameNameGetNumberedInAnInternalDestination) {
    selection.Add({"day2", "Site/index.html"}, ExportAction::Copy, false);
    selection.Add({"day1", "Site/index.html"}, ExportAction::Copy, false);
    prompter.answers = {mrOk};
    ASSERT_EQ(Proceed(ExportAction::Copy, downloadDir + "saved/", true), ExportOutcome::Done);
    EXPECT_TRUE(Exists("dl/saved/TramelED"));
    EXPECT_EQ(tmp.Read("dl/saved/Site/index.html"), "<html>Site</html>");
    // An internal destination has no level for the day, so both imports want the name Site. The
    // file lists tell them apart: day1's has four files with links and pictures, so it is the one
    // that was numbered, and day2's kept the plain name.
    EXPECT_EQ(FilesBelow("dl/saved/Site-00001"), FilesBelow("dl/day1/Site"));
    EXPECT_NE(tmp.Read("dl/saved/Site/Tramel.url"), tmp.Read("dl/saved/Site-00001/Tramel.url"));
    // The internal directory belongs to the download directory's report.
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{{downloadDir, false}}));
}

TEST_F(ExportTest, AnImportOfAnotherAddressAtTheDestinationIsNeverOverwritten) {
    // The address in Tramel.url decides whether a directory holds the same import. Here Site has a
    // different one and must be left alone, so the copy goes to Site-00001; Other has the same
    // one, and its old page is replaced.
    tmp.Write("out/day1/Site/Tramel.url", "[InternetShortcut]\r\nURL=http://elsewhere/\r\n");
    tmp.Write("out/day1/Other/Tramel.url", "[InternetShortcut]\r\nURL=http://o/start.htm\r\n");
    tmp.Write("out/day1/Other/start.htm", "old copy");
    selection.Add({"day1", ""}, ExportAction::Copy, false);
    prompter.answers = {mrOk};
    ASSERT_EQ(Proceed(ExportAction::Copy, out), ExportOutcome::Done);
    EXPECT_EQ(FilesBelow("out/day1/Site"), std::vector<std::string>{"Tramel.url"});
    EXPECT_EQ(FilesBelow("out/day1/Site-00001"), FilesBelow("dl/day1/Site"));
    EXPECT_EQ(tmp.Read("out/day1/Other/start.htm"), "<html>Other</html>");  // the same import: updated
    EXPECT_FALSE(Exists("out/day1/Other-00001"));
}

TEST_F(ExportTest, MovingEmptiesTheSourceAndClearsTheDaysPages) {
    selection.Add({"day1", ""}, ExportAction::Move, false);
    // A move asks first and reports at the end, hence two answers. The question names 6 files, 4
    // of Site and 2 of Other.
    prompter.answers = {mrYes, mrOk};
    ASSERT_EQ(Proceed(ExportAction::Move, out), ExportOutcome::Done);
    EXPECT_EQ(prompter.asked[0].text, ActionQuestion(ExportAction::Move, 6, 'e'));
    // The directory can only go if the day's report.htm and report.log are removed too, although
    // they are not among the 6 files processed.
    EXPECT_FALSE(Exists("dl/day1"));
    EXPECT_EQ(
        FilesBelow("out/day1"),
        (std::vector<std::string>{"Other/Tramel.url", "Other/start.htm", "Site/Tramel.url", "Site/index.html",
                                  "Site/index.html-img/logo.gif", "Site/index.html-links/a.htm"}));
    EXPECT_TRUE(Exists("dl/day2/Site/index.html"));
    // The destination gets a full report first, then the download directory one that is not full,
    // since its contents have changed as well.
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{{out, true}, {downloadDir, false}}));
    EXPECT_EQ(processed, 6u);
}

// A copy of the same import replaces files, but a move does not. Both files of Other already exist
// at the destination, so both stay at the source, the count is 0 and the outcome is still Done.
TEST_F(ExportTest, AMoveOntoAnExistingFileKeepsBothAndTheSourceDirectory) {
    tmp.Write("out/day1/Other/Tramel.url", "[InternetShortcut]\r\nURL=http://o/start.htm\r\n");
    tmp.Write("out/day1/Other/start.htm", "the copy there");
    selection.Add({"day1", "Other/start.htm"}, ExportAction::Move, false);
    prompter.answers = {mrYes, mrOk};
    ASSERT_EQ(Proceed(ExportAction::Move, out), ExportOutcome::Done);
    EXPECT_EQ(tmp.Read("out/day1/Other/start.htm"), "the copy there");
    EXPECT_EQ(tmp.Read("dl/day1/Other/start.htm"), "<html>Other</html>");
    EXPECT_EQ(processed, 0u);  // neither file could go
    EXPECT_EQ(prompter.asked.back().text, "Processed 0 files.\r\nDestination directory : " + out);
}

TEST_F(ExportTest, DeletingADateTakesEachVersionWithItsLinksAndPictures) {
    tmp.Write("dl/perm/keep.txt", "not a version");
    selection.Add({std::string(kPermanentRoot), NewsDate()}, ExportAction::Delete, false);
    prompter.answers = {mrYes, mrOk};
    ASSERT_EQ(Proceed(ExportAction::Delete, ""), ExportOutcome::Done);
    EXPECT_EQ(FilesBelow("dl/perm"), std::vector<std::string>{"keep.txt"});
    // The three files are news.htm, the page in its links directory and the picture. The unrelated
    // keep.txt is neither counted nor deleted, and it keeps the directory from being removed.
    EXPECT_EQ(prompter.asked.back().text, "Processed 3 files.");
    fs::remove(downloadDir + "perm/keep.txt");
    EXPECT_TRUE(Exists("dl/perm"));  // emptied afterwards: not this action's to remove
}

TEST_F(ExportTest, DeletingTheOnlyVersionOfADirectoryRemovesTheDirectory) {
    // The empty second part selects all permanent dates. Nothing else lies in perm, so the emptied
    // directory goes too, but the removal must stop below the download directory.
    selection.Add({std::string(kPermanentRoot), ""}, ExportAction::Delete, false);
    tmp.Write("out/report.htm", "the report of an earlier export");
    prompter.answers = {mrYes, mrOk};
    // A destination left from an earlier copy keeps its report: a deletion does not touch it.
    ASSERT_EQ(Proceed(ExportAction::Delete, out), ExportOutcome::Done);
    EXPECT_EQ(tmp.Read("out/report.htm"), "the report of an earlier export");
    EXPECT_FALSE(Exists("dl/perm"));
    EXPECT_TRUE(fs::is_directory(downloadDir));
}

TEST_F(ExportTest, ACancelledActionStopsBeforeTheNextFileAndKeepsTheSelection) {
    CancellingPrompter cancelling;
    cancelling.answers = {};
    selection.Add({"day1", ""}, ExportAction::Copy, false);
    // Called directly because Proceed is tied to the fixture's own prompter. The selection must
    // survive a cancel so that the user can start again without choosing anew.
    EXPECT_EQ(WeiterButtonClick(selection, {ExportAction::Copy, out, false}, cancelling, 'e', hooks),
              ExportOutcome::Stopped);
    EXPECT_FALSE(Exists("out/day1"));
    EXPECT_FALSE(selection.Selected().Empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(windowEnabled);
}

TEST_F(ExportTest, AMoveOrDeletionNotConfirmedChangesNothing) {
    selection.Add({"day1", ""}, ExportAction::Delete, false);
    prompter.answers = {mrCancel};
    EXPECT_EQ(Proceed(ExportAction::Delete, ""), ExportOutcome::Stopped);
    EXPECT_EQ(FilesBelow("dl/day1/Site").size(), 4u);
    EXPECT_TRUE(windowEnabled);
}

// The answer mrYes stands for the button captioned "choose" and runs the hook. The action still
// ends as Stopped, so it does not go on by itself with the new destination.
TEST_F(ExportTest, WithoutADestinationTheUserIsAskedToChooseOne) {
    bool chosen = false;
    hooks.chooseDestination = [&chosen] { chosen = true; };
    selection.Add({"day1", ""}, ExportAction::Copy, false);
    prompter.answers = {mrYes};
    EXPECT_EQ(Proceed(ExportAction::Copy, ""), ExportOutcome::Stopped);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(prompter.asked[0].options.yesCaption, "choose");
}

// The result is the directory to use, or an empty text if there is none. A relative path is
// refused with a message. An occupied directory needs mrYes and comes back with its closing slash,
// as "dl" shows; mrNo asks the callback, whose choice is returned instead.
TEST_F(ExportTest, ADestinationMustBeReachableAndAnOccupiedOneConfirmed) {
    EXPECT_EQ(CheckTargetDir(out, false, prompter, 'e', {}), out);  // missing yet: made later
    EXPECT_TRUE(prompter.asked.empty());
    prompter.answers = {mrOk};
    EXPECT_EQ(CheckTargetDir("relative/dir", false, prompter, 'e', {}), "");
    EXPECT_EQ(prompter.asked.back().text, kDriveNotAccessible.english);
    prompter.answers = {mrYes};
    EXPECT_EQ(CheckTargetDir(tmp.dir() + "dl", false, prompter, 'e', {}), downloadDir);
    EXPECT_EQ(prompter.asked.back().text, kDirNotEmpty.english);
    prompter.answers = {mrNo};
    EXPECT_EQ(CheckTargetDir(downloadDir, true, prompter, 'e', [this] { return out; }), out);
}

TEST_F(ExportTest, TheTreesAreFilledFromTheImportsAndThePermanentVersionsOnDisk) {
    TConfiguration config;
    const ReportContext ctx{config, downloadDir, tmp.dir() + "program/", tmp.dir() + "site.trc",
                            'e',    prompter};
    // The quoted fourth field is the directory where versions of this page are kept; the version
    // itself, news.htm, is found on disk.
    const std::string link = "http://h/news.htm;;News;\"" + downloadDir + "perm/\";0;1;0;;0;0;";
    ExportSelection loaded;
    LoadExportEntries(loaded, {link}, ctx);
    const auto& roots = loaded.Available().Roots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0].text, kPermanentRoot);
    ASSERT_EQ(roots[0].children.size(), 1u);
    EXPECT_EQ(loaded.PermanentLines().size(), 1u);
    // The date is compared with the loaded line and not with NewsDate, because the fixture's fixed
    // date is not used by this load.
    EXPECT_EQ(PermanentDateText(loaded.PermanentLines()[0]), roots[0].children[0]);
    ASSERT_NE(loaded.Available().Find("day1"), nullptr);
    EXPECT_EQ(loaded.Available().Find("day1")->children.size(), 2u);
    EXPECT_FALSE(prompter.progressOpen);
    // Its size: the version with its links and pictures.
    EXPECT_EQ(EntrySizes(downloadDir, loaded.PermanentLines())
                  .Of(std::string(kPermanentRoot), roots[0].children[0]),
              6);
}

}  // namespace
}  // namespace tramel
