/*
 * Checks how saving a configuration splits its values between the .trc file and the program-wide
 * settings store. The fixture supplies a temporary directory, a store inside it and a record to
 * change; the tests save that record and read both files back. They also cover a save that fails,
 * the file extension and the failure text.
 */
#include "config/ConfigSave.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace tramel {
namespace {

class ConfigSaveTest : public ::testing::Test {
protected:
    // Starts from an empty ini file, so the record holds what loading makes of the program's
    // settings alone.
    TConfiguration Record(const TProgramSettings& program) {
        TConfiguration c = LoadConfiguration(IniFile(), program, false);
        c.Dir = dir.dir() + "results/";
        return c;
    }
    // Must stay declared before `store`, whose initializer uses its path.
    test::TempDir dir;
    SettingsStore store{dir.path() / "cfg" / "Tramel.ini"};
};

TEST_F(ConfigSaveTest, WritesFileAndProgramWideValues) {
    TProgramSettings program;
    program.Browser = "firefox";
    program.Language = "g";
    program.FileTypes = {"old|*.old"};
    TConfiguration c = Record(program);
    c.FileTypes.push_back("docs|*.pdf");
    // Entry 3 is saved below as number 0 and the pushed type as number 1: the first three types of
    // a record are not written to the store.
    c.FileTypes[3] = "texts|*.txt";
    c.Proxies = true;
    c.HTTPProxy = "proxy";
    c.HTTPProxyPort = "3128";
    c.SaveSpecialProxy = false;  // the proxies belong to the program

    auto file = dir.path() / "x.trc";
    ASSERT_TRUE(SaveConfigurationFile(file, c, {{"\"http://a/\";\"b\""}, "i"}, program, store));

    IniFile trc = IniFile::Load(file);
    EXPECT_EQ(trc.ReadString("config", "Dir"), c.Dir);
    // With SaveSpecialProxy off, the proxy must be absent from the .trc file and turn up in the
    // store instead.
    EXPECT_FALSE(trc.Value("config", "HTTPProxy"));
    EXPECT_EQ(trc.ReadString("LoadPermanent", "1"), "\"http://a/\";\"b\"");
    EXPECT_EQ(trc.ReadString("LoadPermanent", "inactive"), "i");

    // A second store opened on the same file shows that the values reached the disk, not just the
    // memory of the first.
    SettingsStore reread(store.File());
    EXPECT_EQ(reread.ValueNames("filetypes"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(reread.ReadString("filetypes", "0"), "texts|*.txt");
    EXPECT_EQ(reread.ReadString("filetypes", "1"), "docs|*.pdf");
    EXPECT_EQ(reread.ReadString("config", "Browser"), "firefox");
    EXPECT_EQ(reread.ReadString("config", "Language"), "g");
    EXPECT_EQ(reread.ReadString("config", "Proxies"), "1");
    EXPECT_EQ(reread.ReadString("config", "HTTPProxyPort"), "3128");
    // Saving updates the caller's program settings too, so they agree with a fresh load.
    EXPECT_EQ(program.HTTPProxy, "proxy");
    EXPECT_EQ(TProgramSettings::Load(reread).FileTypes, program.FileTypes);
}

TEST_F(ConfigSaveTest, OwnProxiesStayInTheFileAndUnknownKeysSurvive) {
    auto file = dir.Write("x.trc", "[config]\r\nHTTPProxy=old\r\nFromNewerVersion=7\r\n");
    store.WriteString("config", "HTTPProxy", "main");
    TProgramSettings program = TProgramSettings::Load(store);
    TConfiguration c = Record(program);
    c.SaveSpecialProxy = true;
    c.HTTPProxy = "mine";
    ASSERT_TRUE(SaveConfigurationFile(file, c, {}, program, store));

    IniFile trc = IniFile::Load(file);
    EXPECT_EQ(trc.ReadString("config", "HTTPProxy"), "mine");
    EXPECT_EQ(trc.ReadString("config", "FromNewerVersion"), "7");
    // An empty schedule leaves no section behind.
    EXPECT_FALSE(trc.HasSection("LoadPermanent"));
    EXPECT_EQ(SettingsStore(store.File()).ReadString("config", "HTTPProxy"), "main");
}

TEST_F(ConfigSaveTest, FailureLeavesEverythingAsItWas) {
    TProgramSettings program;
    TConfiguration c = Record(program);
    c.FileTypes.push_back("docs|*.pdf");
    // The directory does not exist, so the file cannot be written. The store and the program
    // settings must then stay untouched, which means they may change only after the file has been
    // saved.
    EXPECT_FALSE(SaveConfigurationFile(dir.path() / "missing" / "x.trc", c, {}, program, store));
    EXPECT_FALSE(std::filesystem::exists(store.File()));
    EXPECT_TRUE(program.FileTypes.empty());
}

TEST(ConfigSave, TrcExtensionAndFailureText) {
    EXPECT_EQ(WithTrcExtension("/a/news"), "/a/news.trc");
    EXPECT_EQ(WithTrcExtension("/a/news.trc"), "/a/news.trc");
    // A ".trc" inside the name is enough to leave it alone, but the match is case-sensitive:
    // "news.TRC" still gets the extension.
    EXPECT_EQ(WithTrcExtension("/a/my.trc.backup"), "/a/my.trc.backup");
    EXPECT_EQ(WithTrcExtension("/a/news.TRC"), "/a/news.TRC.trc");
    EXPECT_EQ(
        SaveFailureMessage('e'),
        "An error occured while saving the Configuration.\r\nPlease select a valid directory with enough "
        "of\r\nfree diskspace!");
    EXPECT_NE(SaveFailureMessage('g'), SaveFailureMessage('e'));
}

}  // namespace
}  // namespace tramel
