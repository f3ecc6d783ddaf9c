#include "config/ProgramSettings.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace tramel {
namespace {

TEST(ProgramSettings, DefaultsAndLanguageCharacter) {
    test::TempDir dir;
    SettingsStore store(dir.path() / "Tramel.ini");
    TProgramSettings s = TProgramSettings::Load(store);
    EXPECT_EQ(s.Language, "e");
    EXPECT_EQ(s.LanguageChar(), 'e');
    EXPECT_EQ(s.Browser, "");
    EXPECT_FALSE(s.Proxies);
    EXPECT_TRUE(s.FileTypes.empty());

    s.Language = "German";
    EXPECT_EQ(s.LanguageChar(), 'g');
    s.Language = "";
    // An empty language must not count as German.
    EXPECT_NE(s.LanguageChar(), 'g');
}

// Fifteen rows are offered and r0 to r12 are kept, which with the three built-in rows fills the
// table of sixteen.
TEST(ProgramSettings, FileTypeRowsAreReadInOrderUpToThirteen) {
    test::TempDir dir;
    std::string text = "[FileTypes]\n";
    for (int i = 0; i < 15; ++i) text += std::to_string(i) + "=r" + std::to_string(i) + "|*.x\n";
    text += "[Config]\nProxies=1\nHTTPProxy=h\nLanguage=G\n";
    SettingsStore store(dir.Write("Tramel.ini", text));
    TProgramSettings s = TProgramSettings::Load(store);
    ASSERT_EQ(s.FileTypes.size(), 13u);
    EXPECT_EQ(s.FileTypes.back(), "r12|*.x");
    EXPECT_TRUE(s.Proxies);
    EXPECT_EQ(s.HTTPProxy, "h");
    EXPECT_EQ(s.LanguageChar(), 'g');

    // Rows are read by number from 0 up to the first gap, so "2" is not reached when "1" is
    // missing.
    SettingsStore gap(dir.Write("gap.ini", "[filetypes]\n0=a|*.a\n2=c|*.c\n"));
    EXPECT_EQ(TProgramSettings::Load(gap).FileTypes, std::vector<std::string>{"a|*.a"});
}

// The run strip is shown unless the user switched it off; both states survive a save, on their own
// and with the other program-wide values.
TEST(ProgramSettings, ShowRunStripDefaultsToOnAndRoundTrips) {
    test::TempDir dir;
    EXPECT_TRUE(TProgramSettings::Load(SettingsStore(dir.path() / "none.ini")).ShowRunStrip);
    SettingsStore store(dir.Write("Tramel.ini", "[config]\r\nShowRunStrip=0\r\nBrowser=web\r\n"));
    TProgramSettings s = TProgramSettings::Load(store);
    EXPECT_FALSE(s.ShowRunStrip);
    s.ShowRunStrip = true;
    s.SaveRunStrip(store);
    EXPECT_EQ(SettingsStore(store.File()).ReadString("config", "ShowRunStrip"), "1");
    EXPECT_EQ(SettingsStore(store.File()).ReadString("config", "Browser"), "web");
    s.ShowRunStrip = false;
    s.Save(store);
    EXPECT_FALSE(TProgramSettings::Load(SettingsStore(store.File())).ShowRunStrip);
}

}  // namespace
}  // namespace tramel
