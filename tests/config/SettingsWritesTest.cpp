// Settings written the moment they change: the first start's download directory into the configuration
// file, and one program-wide value at a time, each without touching anything else of its file.
#include "config/SettingsWrites.h"

#include <gtest/gtest.h>

#include "config/ConfigSave.h"
#include "platform/FileSys.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

TEST(SettingsWrites, DownloadDirectoryGoesIntoTheConfigurationFile) {
    struct Case {
        const char* what;
        std::string before;  // the file's text; empty: no file
        std::string after;
    };
    const Case cases[] = {
        {"a missing file is created", "", "[config]\r\nDir=/d/x/\r\n"},
        {"other keys stay", "[config]\r\nLevel=2\r\n[LoadPermanent]\r\n1=a\r\n",
         "[config]\r\nLevel=2\r\nDir=/d/x/\r\n\r\n[LoadPermanent]\r\n1=a\r\n"},
        {"an old directory is replaced", "[Config]\r\ndir=/old/\r\n", "[Config]\r\ndir=/d/x/\r\n"},
    };
    for (const Case& c : cases) {
        test::TempDir tmp;
        const fs::path trc = tmp.path() / "default.trc";
        if (!c.before.empty()) tmp.Write("default.trc", c.before);
        TConfiguration config;
        config.Dir = "/d/x/";
        test::ScriptedPrompter prompter;
        SaveDownloadDirectory(trc, config, prompter, 'e');
        EXPECT_EQ(ReadWholeFile(trc).value_or("?"), c.after) << c.what;
        EXPECT_TRUE(prompter.asked.empty()) << c.what;
    }
}

// A file that cannot be written costs a message, never the start.
TEST(SettingsWrites, AFileThatCannotBeWrittenIsTold) {
    for (char lang : {'e', 'g'}) {
        test::TempDir tmp;
        tmp.Write("file", "x");
        test::ScriptedPrompter prompter;
        prompter.defaultAnswer = mrOk;
        TConfiguration config;
        config.Dir = "/d/";
        SaveDownloadDirectory(tmp.path() / "file" / "x.trc", config, prompter, lang);
        SettingsStore store(tmp.path() / "file" / "Tramel.ini");
        TProgramSettings program;
        SaveProgramValue(program, ProgramValue::Language, store, prompter, lang);
        EXPECT_EQ(prompter.Texts(), std::vector<std::string>(2, SaveFailureMessage(lang)));
    }
}

// The value changed is written alone: a file-type row stored meanwhile by the row editor stays.
TEST(SettingsWrites, OneProgramValueIsWrittenAlone) {
    test::TempDir tmp;
    SettingsStore store(tmp.Write("Tramel.ini", "[config]\r\nBrowser=old\r\n[filetypes]\r\n0=mine|*.x\r\n"));
    TProgramSettings program;
    program.Browser = "web --new";
    program.Language = "g";
    test::ScriptedPrompter prompter;
    SaveProgramValue(program, ProgramValue::Language, store, prompter, 'g');
    EXPECT_EQ(SettingsStore(store.File()).ReadString("config", "Browser"), "old");
    SaveProgramValue(program, ProgramValue::Browser, store, prompter, 'g');
    const SettingsStore again(store.File());
    EXPECT_EQ(again.ReadString("config", "Browser"), "web --new");
    EXPECT_EQ(again.ReadString("config", "Language"), "g");
    EXPECT_EQ(again.ReadString("filetypes", "0"), "mine|*.x");
    EXPECT_TRUE(prompter.asked.empty());
}

TEST(SettingsWrites, TheFirstStartFillsTheBrowserFromTheDesktop) {
    struct Case {
        const char* what;
        std::string stored;  // Tramel.ini's text
        std::string desktop;
        std::string browser;  // the setting afterwards
        bool asked;           // whether the desktop was asked
        bool storedAfter;     // whether a browser value is stored afterwards
    };
    const Case cases[] = {
        {"first start", "", "web %u", "web %u", true, true},
        {"the desktop has none", "", "", "", true, false},
        {"a chosen browser", "[config]\r\nBrowser=mine\r\n", "web", "mine", false, true},
        {"a setting the user emptied", "[config]\r\nBrowser=\r\n", "web", "", false, true},
    };
    for (const Case& c : cases) {
        test::TempDir tmp;
        SettingsStore store(tmp.Write("Tramel.ini", c.stored));
        TProgramSettings program = TProgramSettings::Load(store);
        bool asked = false;
        test::ScriptedPrompter prompter;
        FillBrowserSetting(
            program, store,
            [&] {
                asked = true;
                return c.desktop;
            },
            prompter, 'e');
        EXPECT_EQ(program.Browser, c.browser) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
        const SettingsStore again(store.File());
        EXPECT_EQ(TProgramSettings::HasBrowser(again), c.storedAfter) << c.what;
        EXPECT_EQ(TProgramSettings::Load(again).Browser, c.browser) << c.what;
    }
}

}  // namespace
}  // namespace tramel
