/*
 * Runs the whole save command for a configuration, with a recording view in place of the window
 * and a scripted prompter in place of the message boxes. A save first settles the download
 * directory and the skin, then asks for a file name, then checks that file and its folder, and
 * only then writes. A question answered with a refusal ends it as Stopped, and a write that does
 * not succeed ends it as Failed. On success the open configuration's name changes to the chosen
 * one.
 */
#include "config/SaveCfg.h"

#include <gtest/gtest.h>

#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

// Notes the calls that change the display or open the dialog, in their order, so a test can tell
// how far a save got. Placement and renaming are not in that list: they show in the configuration
// and in "renamed".
class RecordingView : public SaveCfgView {
public:
    // Left unset, this means the user cancelled the dialog.
    std::optional<std::string> file;  // what the save dialog gives
    std::vector<std::string> calls;
    std::string offered, renamed;

    void ShowDirectoryPage() override { calls.push_back("directory page"); }
    void ShowSkinList() override { calls.push_back("skin list"); }
    void LeaveTopmost() override { calls.push_back("leave topmost"); }
    std::optional<std::string> ChooseSaveFile(const std::string& offer) override {
        offered = offer;
        calls.push_back("save dialog");
        return file;
    }
    void StorePlacement(TConfiguration& config) override {
        config.left = 17;
        config.top = 23;
    }
    void ConfigurationRenamed(const std::string& fileName) override { renamed = fileName; }
};

// The starting state has a download directory ending in a separator and a skin, so a save asks
// nothing about either. Tests that want those questions take one of them away.
class SaveCfgTest : public ::testing::Test {
protected:
    SaveCfgTest() {
        config = LoadConfiguration(IniFile(), program, false);
        config.Dir = dir.dir() + "down/";
        config.Skin = "wood";
        configFileName = dir.dir() + "old.trc";
    }
    SaveCfgResult Save(char lang = 'e') {
        // The command works on the fixture's own objects, so a new directory or file name shows in
        // config and configFileName afterwards, and a second Save() goes on from there.
        return SaveCfgClick({config, program, store, permanent, configFileName, programDir}, view, prompter,
                            lang);
    }

    test::TempDir dir;
    SettingsStore store{dir.path() / "cfg" / "Tramel.ini"};
    TProgramSettings program;
    TConfiguration config;
    PermanentSection permanent;
    std::string configFileName;
    std::string programDir = dir.dir() + "prog/";
    RecordingView view;
    test::ScriptedPrompter prompter;
};

TEST_F(SaveCfgTest, SavesUnderTheChosenNameWithTrcAppended) {
    config.SavePos = true;
    view.file = dir.dir() + "project";
    ASSERT_EQ(Save(), SaveCfgResult::Saved);
    EXPECT_EQ(view.offered, dir.dir() + "old.trc");
    EXPECT_EQ(configFileName, dir.dir() + "project.trc");
    EXPECT_EQ(view.renamed, "project.trc");
    EXPECT_TRUE(prompter.asked.empty());
    IniFile trc = IniFile::Load(configFileName);
    EXPECT_EQ(trc.ReadString("config", "Dir"), config.Dir);
    // 17 comes from the view's StorePlacement, so the window position was fetched before writing.
    EXPECT_EQ(trc.ReadString("config", "left"), "17");
    EXPECT_EQ(trc.ReadString("config", "Skin"), "wood");
}

TEST_F(SaveCfgTest, AnEmptyDirectoryIsOfferedBelowResultsOrStopsTheSave) {
    config.Dir.clear();
    prompter.answers = {mrCancel};
    EXPECT_EQ(Save(), SaveCfgResult::Stopped);
    EXPECT_EQ(view.calls, std::vector<std::string>{"directory page"});
    EXPECT_EQ(config.Dir, "");

    prompter.answers = {mrOk};
    view.file = dir.dir() + "new.trc";
    ASSERT_EQ(Save(), SaveCfgResult::Saved);
    // The offered folder is named after the configuration that was open, old.trc, and not after
    // new.trc, because the directory is settled before the file dialog opens.
    EXPECT_EQ(config.Dir, programDir + "results/old.trc/");
    EXPECT_TRUE(prompter.asked.back().text.starts_with("No directory for saving"));
}

// Yes leads to the skin list and ends the save; No goes on without a skin, and then no Skin key is
// written.
TEST_F(SaveCfgTest, WithoutASkinTheNoticeMayLeadToTheSkinList) {
    config.Skin = "<keine>";
    config.Dir = dir.dir() + "down";  // gets its separator
    prompter.answers = {mrYes};
    EXPECT_EQ(Save(), SaveCfgResult::Stopped);
    EXPECT_EQ(view.calls, std::vector<std::string>{"skin list"});
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].options.yesCaption, "display &skin list");
    EXPECT_EQ(prompter.asked[0].options.noCaption, "&proceed saving");

    prompter.answers = {mrNo};
    view.file = dir.dir() + "plain.trc";
    ASSERT_EQ(Save(), SaveCfgResult::Saved);
    EXPECT_EQ(config.Dir, dir.dir() + "down/");
    EXPECT_FALSE(IniFile::Load(configFileName).Value("config", "Skin"));
}

// The check for an existing file has to come after ".trc" is appended. Checked as typed, "other"
// does not exist, and other.trc would be replaced without a question.
TEST_F(SaveCfgTest, OverwritingAnotherFileIsAskedForTheNameThatIsWritten) {
    dir.Write("other.trc", "[config]\r\nGroup=keep\r\n");
    config.StayOnTop = true;
    view.file = dir.dir() + "other";  // becomes other.trc, which exists
    prompter.answers = {mrCancel};
    EXPECT_EQ(Save(), SaveCfgResult::Stopped);
    // With StayOnTop set, the window gives up its topmost place before the dialog opens.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"leave topmost", "save dialog"}));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Really overwrite the existing file\r\n'other.trc' ?");
    EXPECT_EQ(IniFile::Load(dir.path() / "other.trc").ReadString("config", "Group"), "keep");
}

// The file must exist for the question to be possible at all. The chosen path is spelled
// differently from the open one, so the two have to be compared as locations and not as text.
TEST_F(SaveCfgTest, TheOpenConfigurationIsOverwrittenWithoutAQuestion) {
    dir.Write("old.trc", "[config]\r\n");
    std::filesystem::create_directories(dir.path() / "sub");
    view.file = dir.dir() + "sub/../old.trc";
    ASSERT_EQ(Save(), SaveCfgResult::Saved);
    EXPECT_TRUE(prompter.asked.empty());
}

// Refusing leaves the disk untouched; agreeing creates both missing levels, a and a/b.
TEST_F(SaveCfgTest, AMissingDirectoryIsCreatedOnRequest) {
    view.file = dir.dir() + "a/b/c.trc";
    prompter.answers = {mrNo};
    EXPECT_EQ(Save(), SaveCfgResult::Stopped);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a"));
    prompter.answers = {mrYes};
    ASSERT_EQ(Save(), SaveCfgResult::Saved);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "a/b/c.trc"));
}

TEST_F(SaveCfgTest, AFileThatCannotBeWrittenIsReported) {
    std::filesystem::create_directories(dir.path() / "taken.trc");  // a folder where the file should go
    view.file = dir.dir() + "taken.trc";
    // Two answers are ready because another question may come before the error; only the last
    // message is checked.
    prompter.answers = {mrOk, mrOk};
    EXPECT_EQ(Save('g'), SaveCfgResult::Failed);
    ASSERT_FALSE(prompter.asked.empty());
    EXPECT_TRUE(prompter.asked.back().text.starts_with("Beim Speichern der Konfiguration"));
    EXPECT_EQ(prompter.asked.back().kind, MsgKind::Error);
}

TEST_F(SaveCfgTest, CancellingTheDialogWritesNothing) {
    EXPECT_EQ(Save(), SaveCfgResult::Stopped);
    EXPECT_EQ(configFileName, dir.dir() + "old.trc");
    EXPECT_FALSE(std::filesystem::exists(configFileName));
}

}  // namespace
}  // namespace tramel
