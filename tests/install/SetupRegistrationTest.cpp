/*
 * Runs the program's own setup and its removal in a temporary home and checks which menu entries,
 * file types, configurations, links and settings they write and take away again. The environment
 * is redirected before the places are worked out, so everything lands below the temporary
 * directory. Browser lookup, folder display, desktop refresh and program start are replaced by
 * functions that record their calls, and the questions are answered from a prepared list. Removal
 * tests run the setup first and then compare what is left.
 */
#include "install/SetupRegistration.h"

#include <gtest/gtest.h>

#include <set>

#include "install/RegistrationTexts.h"
#include "install/SetupEntries.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::ScriptedPrompter;
using test::TempDir;

// A user's home in a temporary directory, with the program installed where the installer puts it.
class InstalledHome : public ::testing::Test {
protected:
    // The environment members are initialised before the constructor body, so ForUser() below
    // already sees the temporary home. Asking for the places earlier would point the tests at the
    // real one.
    InstalledHome()
        : home_("HOME", tmp_.path().string()),
          data_("XDG_DATA_HOME", (tmp_.path() / ".local/share").string()),
          config_("XDG_CONFIG_HOME", (tmp_.path() / ".config").string()) {
        run_.programDir = (tmp_.path() / ".local/share/Tramel").string() + "/";
        run_.program = run_.programDir + "Tramel";
        run_.places = SetupPlaces::ForUser();
        run_.desktopBrowser = [] { return std::string("/usr/bin/firefox"); };
        run_.showDir = [this](const std::string& dir) { shown_.push_back(dir); };
        run_.refreshDesktop = [this] { ++refreshed_; };
        // Reports success without starting anything; started_ keeps the command for the test.
        run_.start = [this](const std::vector<std::string>& arguments) {
            started_ = arguments;
            return true;
        };
        // Each file contains its own name, so a copy can be recognised by its content wherever it
        // turns up.
        for (const char* name : {"Tramel", "Tramel-windows", "tramel-browser-host", "unTR.e_e", "tramel.gif",
                                 "Tramel.htm", "Tramel-d.htm", "Skins/blue.bmp"})
            Write(".local/share/Tramel/" + std::string(name), name);
    }

    void Write(const std::string& name, std::string_view content) { tmp_.Write(name, content); }
    std::string Read(const fs::path& file) const {
        return tmp_.Read(fs::relative(file, tmp_.path()).string());
    }

    // Every entry below the home, relative to it, links marked with " -> target".
    std::set<std::string> Tree() const {
        std::set<std::string> tree;
        // Links to folders are not followed, so their targets are not listed a second time. Only
        // names and link targets are collected, not file contents.
        for (auto it = fs::recursive_directory_iterator(tmp_.path());
             it != fs::recursive_directory_iterator(); ++it) {
            std::string entry = fs::relative(it->path(), tmp_.path()).string();
            if (it->is_symlink()) entry += " -> " + fs::read_symlink(it->path()).string();
            tree.insert(entry);
        }
        return tree;
    }

    // Opens the settings anew on each call, so a second setup meets what the first one stored. The
    // default answer OK also stays in force for a removal that follows.
    void Setup(char lang) {
        run_.lang = lang;
        SettingsStore settings(run_.places.settingsFile);
        prompter_.defaultAnswer = mrOk;
        RunProgramSetup(run_, settings, prompter_);
    }

    // Has to come before the environment members, which take their values from its path.
    TempDir tmp_;
    ScopedEnv home_, data_, config_;
    RegistrationRun run_;
    ScriptedPrompter prompter_;
    std::vector<std::string> shown_;
    int refreshed_ = 0;
    std::vector<std::string> started_;
};

// Checks each place the setup writes to, one after the other, for a first installation in English.
TEST_F(InstalledHome, EnglishSetupRegistersEverythingFileByFile) {
    Setup('e');
    const SetupPlaces& places = run_.places;
    const std::string program = run_.program.string();
    EXPECT_EQ(Read(places.menuGroup / "Tramel.desktop"), MenuEntryText(run_.program));
    // The line breaks on both sides pin the whole line, so an Exec with an additional argument
    // would not match.
    EXPECT_NE(Read(places.menuGroup / "Tramel.desktop").find("\nExec=" + program + "\n"), std::string::npos);
    EXPECT_NE(Read(places.menuGroup / "uninstall Tramel.desktop").find("\nExec=" + program + " /uninstall\n"),
              std::string::npos);
    EXPECT_NE(Read(places.menuGroup / "Tramel-Help.desktop")
                  .find("\nName=Tramel-Help\nURL=file://" + run_.programDir + "Tramel.htm\n"),
              std::string::npos);
    const std::string fileClass = Read(places.applications / "tramel.desktop");
    // The two actions are searched as blocks of three lines, because name and command only belong
    // to the action whose header stands directly above them.
    for (const std::string& line : std::vector<std::string>{
             "MimeType=application/x-tramel-config;", "Exec=" + program + " %f",
             "[Desktop Action configure]\nName=configure\nExec=" + program + " %f /config",
             "[Desktop Action show-report]\nName=show report\nExec=" + program + " %f /report"})
        EXPECT_NE(fileClass.find(line + "\n"), std::string::npos) << line;
    EXPECT_NE(Read(places.MimePackage()).find("<glob pattern=\"*.trc\"/>"), std::string::npos);
    EXPECT_NE(Read(places.MimePackage()).find("<comment>Tramel-config</comment>"), std::string::npos);

    // Compared as a whole, Windows line ends included.
    EXPECT_EQ(Read(places.configurations / "extract pictures.trc"),
              "[config]\r\ntypes=0\r\nLevel=1\r\nSlideShow=1\r\nShowDir=0\r\n");
    EXPECT_EQ(Read(places.configurations / "import site.trc"), "[config]\r\nLevel=0\r\nShowDir=0\r\n");
    EXPECT_EQ(fs::read_symlink(places.desktop / "Tramel Configurations"), places.configurations);
    EXPECT_TRUE(fs::is_regular_file(places.templates / "new.trc"));
    // The template is an empty file; the removal later recognises an untouched template by this.
    EXPECT_EQ(fs::file_size(places.templates / "new.trc"), 0u);

    const SettingsStore settings(places.settingsFile);
    EXPECT_EQ(settings.ReadString("config", "Browser"), "/usr/bin/firefox");
    // English writes no language at all; German, in the next test, stores g.
    EXPECT_FALSE(settings.HasValue("config", "Language"));
    EXPECT_EQ(shown_, std::vector<std::string>{places.configurations.string()});
    EXPECT_EQ(refreshed_, 1);
    ASSERT_EQ(prompter_.asked.size(), 1u);
    EXPECT_EQ(prompter_.asked[0].text, kSetupComplete.english);
}

TEST_F(InstalledHome, GermanSetupReplacesTheEnglishVerbsAndLinkAndKeepsItsLanguage) {
    Setup('e');
    Setup('g');
    const SetupPlaces& places = run_.places;
    const std::string fileClass = Read(places.applications / "tramel.desktop");
    EXPECT_NE(fileClass.find("Name=Konfigurieren\n"), std::string::npos);
    EXPECT_NE(fileClass.find("Name=Report anzeigen\n"), std::string::npos);
    EXPECT_EQ(fileClass.find("Name=configure\n"), std::string::npos);
    EXPECT_NE(Read(places.MimePackage()).find("<comment>Tramel-Konfiguration</comment>"), std::string::npos);
    EXPECT_NE(Read(places.menuGroup / "Tramel-Help.desktop")
                  .find("Name=Tramel-Hilfe\nURL=file://" + run_.programDir + "Tramel-d.htm\n"),
              std::string::npos);
    EXPECT_EQ(Read(places.configurations / "Bilder extrahieren.trc"),
              Read(places.configurations / "extract pictures.trc"));
    EXPECT_TRUE(fs::exists(places.configurations / "Seite importieren.trc"));
    // symlink_status looks at the link itself. Plain exists() would follow it and report a
    // dangling link as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(places.desktop / "Tramel Configurations")));
    EXPECT_EQ(fs::read_symlink(places.desktop / "Tramel Konfigurationen"), places.configurations);
    EXPECT_EQ(SettingsStore(places.settingsFile).ReadString("config", "Language"), "g");
    EXPECT_EQ(prompter_.asked.back().text, kSetupComplete.german);

    // Going back to English does not erase the stored language, so g remains.
    Setup('e');
    EXPECT_EQ(SettingsStore(places.settingsFile).ReadString("config", "Language"), "g");
}

// The missing browser is told before the closing message and does not stop the setup. No empty
// Browser value is stored.
TEST_F(InstalledHome, WithoutABrowserTheSetupSaysSoAndStoresNone) {
    run_.desktopBrowser = [] { return std::string(); };
    Setup('e');
    ASSERT_EQ(prompter_.asked.size(), 2u);
    EXPECT_EQ(prompter_.asked[0].text, kNoBrowserFound.english);
    EXPECT_EQ(prompter_.asked[0].kind, MsgKind::Confirmation);
    EXPECT_FALSE(SettingsStore(run_.places.settingsFile).HasValue("config", "Browser"));
}

// Cancel at the first question ends the removal: no second message, no helper, and the same names
// and links as before.
TEST_F(InstalledHome, CancellingTheRemovalChangesNothing) {
    Setup('e');
    const std::set<std::string> before = Tree();
    prompter_.asked.clear();
    prompter_.answers = {mrCancel};
    RunProgramRemoval(run_, prompter_);
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(prompter_.asked.size(), 1u);
    EXPECT_TRUE(started_.empty());
}

TEST_F(InstalledHome, RemovalUndoesTheSetupAndLeavesOnlyWhatIsNotItsOwn) {
    // Both languages are set up so that the removal, which runs in English, also has to clear the
    // entries with German names.
    Setup('g');
    Setup('e');
    Write(".local/share/Tramel/results/default/page.htm", "downloaded");
    Write(".local/share/Tramel/group.log", "log");
    Write(".local/share/Tramel/default.trc", "[config]");
    // On a file system that tells case apart this is a second folder beside Skins; both have to
    // go.
    Write(".local/share/Tramel/skins/own.bmp", "skin");
    Write("Desktop/notes.txt", "the user's");
    prompter_.asked.clear();
    // In order: start the removal, delete the downloads, confirm the warning about them, and the
    // closing message.
    prompter_.answers = {mrOk, mrYes, mrYes, mrOk};
    RunProgramRemoval(run_, prompter_);

    // Left: the program itself for the helper, the user's own file, and the desktop's shared folders.
    EXPECT_EQ(Tree(), (std::set<std::string>{".config", ".local", ".local/share", ".local/share/Tramel",
                                             ".local/share/Tramel/Tramel", ".local/share/applications",
                                             ".local/share/mime", ".local/share/mime/packages", "Desktop",
                                             "Desktop/notes.txt", "Templates"}));
    EXPECT_FALSE(fs::exists(tmp_.path() / ".local/share/Tramel/results"));
    EXPECT_FALSE(fs::exists(tmp_.path() / ".local/share/Tramel/Skins"));
    EXPECT_FALSE(fs::exists(run_.places.configurations));
    EXPECT_FALSE(fs::exists(run_.places.settingsFile.parent_path()));
    EXPECT_EQ(refreshed_, 3);  // after each setup, and after the removal

    ASSERT_EQ(prompter_.asked.size(), 4u);
    EXPECT_EQ(prompter_.asked[1].text, DeleteResultsQuestion(run_.programDir + "results/", 'e'));
    EXPECT_EQ(prompter_.asked[1].options.extraCaption, "&open");
    EXPECT_EQ(prompter_.asked[2].text, DeleteResultsWarning(run_.programDir + "results/", 'e'));
    EXPECT_EQ(prompter_.asked[3].text, kRemovalNearlyComplete.english);

    ASSERT_EQ(started_.size(), 4u);
    const fs::path helper = started_[0];
    // The helper runs from a copy named unTR, in a folder of its own that only the user may enter.
    // The content check shows that it was made from the installed unTR.e_e.
    EXPECT_EQ(helper.filename(), "unTR");
    EXPECT_EQ(Read(helper), "unTR.e_e");
    EXPECT_EQ(fs::status(helper.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(started_[1], run_.program.string());
    // The folder is passed without its trailing slash, unlike programDir. Program, folder and
    // "delete" are the three arguments RunRemovalHelper takes.
    EXPECT_EQ(started_[2], tmp_.path().string() + "/.local/share/Tramel");
    EXPECT_EQ(started_[3], "delete");
    // This folder lies outside the temporary home, as the tree above shows, so the test has to
    // delete it itself.
    fs::remove_all(helper.parent_path());
}

// Downloads are deleted only after two agreements. No at the question or Cancel at the warning
// keeps them, and the removal still runs to its closing message.
TEST_F(InstalledHome, AnsweringNoToEitherResultsQuestionKeepsTheDownloads) {
    for (const std::deque<int>& answers :
         {std::deque<int>{mrOk, mrNo, mrOk}, std::deque<int>{mrOk, mrYes, mrCancel, mrOk}}) {
        Setup('e');
        Write(".local/share/Tramel/results/default/page.htm", "downloaded");
        // The first pass removed unTR.e_e and the setup does not bring program files back, so they
        // are written again for the second pass.
        Write(".local/share/Tramel/unTR.e_e", "helper");
        Write(".local/share/Tramel/Tramel", "program");
        prompter_.asked.clear();
        prompter_.answers = answers;
        RunProgramRemoval(run_, prompter_);
        EXPECT_EQ(tmp_.Read(".local/share/Tramel/results/default/page.htm"), "downloaded");
        EXPECT_EQ(prompter_.asked.back().text, kRemovalNearlyComplete.english);
        fs::remove_all(fs::path(started_.at(0)).parent_path());
    }
}

// The removal takes back only what still looks as the setup left it: a template with content and a
// real folder in the place of the link both stay.
TEST_F(InstalledHome, ATemplateTheUserFilledInAndLinksNotMadeBySetupStay) {
    Setup('e');
    Write("Templates/new.trc", "[config]\r\nLevel=3\r\n");
    // The link has to go first. It leads to an existing folder, so create_directories would be
    // content with it and make nothing.
    fs::remove(run_.places.desktop / "Tramel Configurations");
    fs::create_directories(run_.places.desktop / "Tramel Configurations");
    prompter_.answers = {mrOk, mrOk};
    RunProgramRemoval(run_, prompter_);
    EXPECT_EQ(tmp_.Read("Templates/new.trc"), "[config]\r\nLevel=3\r\n");
    EXPECT_TRUE(fs::is_directory(run_.places.desktop / "Tramel Configurations"));
    if (!started_.empty()) fs::remove_all(fs::path(started_[0]).parent_path());
}

TEST_F(InstalledHome, AProgramStartedFromAFolderTheInstallerDidNotMakeLeavesThatFolderAlone) {
    Setup('e');
    Write("build/app/Tramel", "program");
    Write("build/app/Tramel-windows", "window program");
    Write("build/app/notes.htm", "the developer's");
    // Only the program path changes; programDir still names the installed folder. The removal
    // therefore clears the registration and the installed files, but does not touch the folder the
    // program runs from.
    run_.program = tmp_.path() / "build/app/Tramel";
    prompter_.answers = {mrOk, mrOk};
    RunProgramRemoval(run_, prompter_);
    EXPECT_EQ(tmp_.Read("build/app/Tramel-windows"), "window program");
    EXPECT_EQ(tmp_.Read("build/app/notes.htm"), "the developer's");
    EXPECT_FALSE(fs::exists(run_.places.menuGroup));
    EXPECT_FALSE(fs::exists(tmp_.path() / ".local/share/Tramel/Tramel-windows"));
    // Without a start of the helper the running program is not deleted either.
    EXPECT_TRUE(started_.empty());  // no helper, no folder of its own: the program stays
}

}  // namespace
}  // namespace tramel
