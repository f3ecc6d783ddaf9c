/*
 * Pins down how a configuration is read from and written to its ini section: the exact text of the
 * defaults, the treatment of odd values, the file type rows, the fallback to the program's proxies
 * and what report mode leaves out. The tests work on ini text in memory, loaded mostly through
 * LoadText. The last two cover the way back, first as a full round trip and then as a save over a
 * section that already has keys.
 */
#include "config/Configuration.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

TConfiguration LoadText(const std::string& configSection, const TProgramSettings& program = {},
                        bool reportMode = false, int currentTop = 0) {
    // The section header is put in front here, so the tests pass only the keys they are about.
    return LoadConfiguration(IniFile::Parse("[config]\n" + configSection), program, reportMode, currentTop);
}

TEST(Configuration, DefaultsAreWrittenInTableOrder) {
    TConfiguration c = LoadText("");
    // The proxy keys are part of the expected text, and they are written only for a configuration
    // with proxies of its own.
    c.SaveSpecialProxy = true;
    IniFile ini;
    WriteConfiguration(c, ini);
    // The whole text is compared, so a new key, another default or a changed order must be entered
    // here too. Skin and the window's position are absent because no skin is chosen and SavePos is
    // off.
    EXPECT_EQ(
        ini.Text(),
        "[config]\r\nSaveDateDir=1\r\nAdressAsReferer=1\r\nAutoClose=0\r\nCgiToHTML=1\r\nSameServer=0\r\n"
        "LoadThumbs=1\r\nLevel=0\r\nZeroLevelHTMLs=1\r\nSaveAborteds=0\r\nCheckModified=0\r\nLittleGIFs=1\r\n"
        "ShowReport=1\r\nShowDir=1\r\nOverwrite=1\r\nSaveBroken=1\r\nUsePassword=0\r\nTryAgain=1\r\n"
        "Connections=5\r\nFTPTryAgain=1\r\nFTPRestTime=5\r\nDir=\r\nLoadFromNet=1\r\nBrowserImport=1\r\n"
        "FinishedBeep=1\r\nReportFrame=0\r\nColBack=#001099\r\nColText=#FFFFFF\r\nColLink=#99FF99\r\n"
        "ColALink=#FFCC33\r\nColVlink=#CCCCCC\r\nGroup=\r\nSlideShowInterval=5\r\nSlideShow=0\r\n"
        "SlideShowThumbs=0\r\nSlideShowNewWindow=0\r\nReportFontSize=-2\r\nCache=1\r\nRemoveScript=0\r\n"
        "SavePos=0\r\nListStandardColor=0\r\nStayOnTop=0\r\ntypes=\r\nAviodCgiBin=1\r\nProxies=0\r\n"
        "HTTPProxy=\r\nHTTPProxyPort=\r\nFTPProxy=\r\nFTPProxyPort=\r\nCookieFile=\r\nTransferPause=500\r\n"
        "ConnectTimeout=30\r\nLowSpeedLimit=1\r\nLowSpeedTime=60\r\nFTPResponseTimeout=60\r\n"
        "MaxDocumentKB=2097152\r\nMaxPageKB=65536\r\nRetryAfterMax=300\r\nLoadScripts=1\r\nLoadOnce=1\r\n"
        "PerServer=8\r\nRandomPause=0\r\nRobots=0\r\nMaxKBps=0\r\n");
}

TEST(Configuration, LoadingQuirks) {
    TConfiguration c = LoadText(
        "colvlink=#ABCDEF\nLittleGIFs=0\nSlideShowNewWindow=1\nColBack=#123\nColText=#11223344556677\n"
        "Connections=0x0A\nLevel=two\nTryAgain= 3 \nReportFontSize=-3\nDir=/data/dl/\nTransferPause=0\n");
    // The key stands in lower case in the text and is found all the same.
    EXPECT_EQ(c.ColVLink, "#ABCDEF");
    EXPECT_FALSE(c.LittleGIFs);          // "avoid gifs < 5kB" shows checked
    EXPECT_TRUE(c.SlideShowNewWindow);   // "use existing Browser window" shows unchecked
    EXPECT_EQ(c.ColBack, "#001099");     // too short: default
    EXPECT_EQ(c.ColText, "#112233445");  // held to ten characters
    // Written as 0x0A, so hexadecimal numbers are read as well.
    EXPECT_EQ(c.Connections, 10);
    EXPECT_EQ(c.Level, 0);  // not a number: default
    // The spaces around the 3 do no harm.
    EXPECT_EQ(c.TryAgain, 3);
    EXPECT_EQ(c.ReportFontSize, -3);
    EXPECT_EQ(c.Dir, "/data/dl/");
    // Zero is a value of its own here and does not fall back to the default of 500.
    EXPECT_EQ(c.TransferPause, 0);
}

TEST(Configuration, TypesCheckRowsAndBuildThePatternFilter) {
    TProgramSettings program;
    // The three built-in rows come first, so this one has index 3. Its patterns already end in a
    // semicolon, and the filter must still show just one there, whereas the built-in rows have
    // theirs added.
    program.FileTypes = {"docs|*.pdf;*.doc;"};  // four rows in all
    struct Case {
        const char* types;
        std::vector<bool> checked;
        const char* patterns;
    } cases[] = {
        {"0;2;", {true, false, true, false}, "*.jpg;*.jpeg;*.gif;*.jpe;*.wav;*.snd;*.aif;"},
        {"7;", {false, false, false, false}, ""},
        {"x;1;3;", {false, true, false, true}, "*.mov;*.mpeg;*.mpg;*.avi;*.pdf;*.doc;"},
        {"0;;2;",
         {true, false, false, false},
         "*.jpg;*.jpeg;*.gif;*.jpe;"},  // reading stops at an empty field
        {"-1;3", {false, false, false, true}, "*.pdf;*.doc;"},
        {"", {false, false, false, false}, ""},
    };
    // Indexes outside the rows (7, -1) and fields that are no number (x) are passed over and
    // reading goes on, unlike at an empty field. The last field needs no semicolon after it, as
    // "-1;3" shows.
    for (const Case& c : cases) {
        TConfiguration config = LoadText(std::string("types=") + c.types + "\n", program);
        EXPECT_EQ(config.CheckedTypes, c.checked) << c.types;
        EXPECT_EQ(config.SelectedPatterns, c.patterns) << c.types;
    }
}

TEST(Configuration, FileTypesFollowTheProgramLanguageAndStopAtSixteenRows) {
    TProgramSettings program;
    program.Language = "German";
    // Twenty rows on top of the three built-in ones would make 23, of which the first 16 are kept.
    for (int i = 0; i < 20; ++i)
        program.FileTypes.push_back("t" + std::to_string(i) + "|*.t" + std::to_string(i));
    // Index 15 is the last row, 3 built-in ones plus t0 to t12. Index 16 would be t13, which was
    // cut off, so it adds no pattern.
    TConfiguration c = LoadText("types=15;16;\n", program);
    ASSERT_EQ(c.FileTypes.size(), 16u);
    EXPECT_EQ(c.FileTypes[0], "Bilder|*.jpg;*.jpeg;*.gif;*.jpe");
    EXPECT_EQ(c.FileTypes[1], "Animationen|*.mov;*.mpeg;*.mpg;*.avi");
    EXPECT_EQ(c.FileTypes[15], "t12|*.t12");
    EXPECT_EQ(c.SelectedPatterns, "*.t12;");

    program.Language = "english";
    // Only the language has changed: the row's name follows it. The lower-case spelling is
    // accepted.
    EXPECT_EQ(LoadText("", program).FileTypes[2], "sounds|*.wav;*.snd;*.aif");
}

TEST(Configuration, ReportModeLeavesTheWindowLookAlone) {
    const std::string text =
        "Skin=blue\nStayOnTop=1\nListStandardColor=1\nSavePos=1\ntop=40\nleft=50\nheight=300\nwidth=200\n";
    // The 7 stands for the window's current top and gives way to the stored 40.
    TConfiguration shown = LoadText(text, {}, false, 7);
    EXPECT_EQ(shown.Skin, "blue");
    EXPECT_TRUE(shown.StayOnTop);
    EXPECT_TRUE(shown.ListStandardColor);
    EXPECT_EQ(std::vector<int>({shown.top, shown.left, shown.height, shown.width}),
              std::vector<int>({40, 50, 300, 200}));

    // The same text in report mode: the look and the position are not taken from it.
    TConfiguration report = LoadText(text, {}, true, 7);
    EXPECT_EQ(report.Skin, "");
    EXPECT_FALSE(report.StayOnTop);
    EXPECT_FALSE(report.ListStandardColor);
    // SavePos itself is still read, although the position it belongs to is not.
    EXPECT_TRUE(report.SavePos);
    // The top comes from the window's current one; the others hold the values that stand for
    // nothing stored.
    EXPECT_EQ(std::vector<int>({report.top, report.left, report.height, report.width}),
              std::vector<int>({7, 0, -1, -1}));

    EXPECT_EQ(LoadText("", {}, false, 7).top, 7);  // "top" defaults to the window's current top
}

TEST(Configuration, ProxiesComeFromTheProgramUnlessTheConfigurationHasItsOwn) {
    TProgramSettings program;
    program.Proxies = true;
    program.HTTPProxy = "main";
    program.HTTPProxyPort = "8080";
    program.FTPProxy = "ftpmain";
    program.FTPProxyPort = "21";

    // Switched off and without a host, the section counts as having no proxies of its own. The
    // program's settings then replace all of it, even the 0 in Proxies.
    TConfiguration fallback = LoadText("Proxies=0\n", program);
    EXPECT_FALSE(fallback.SaveSpecialProxy);
    EXPECT_TRUE(fallback.Proxies);
    EXPECT_EQ(fallback.HTTPProxy, "main");
    EXPECT_EQ(fallback.FTPProxyPort, "21");

    // One host is enough to make the settings the configuration's own. Nothing is then mixed in
    // from the program: the FTP proxy stays empty instead of becoming "ftpmain", and Proxies stays
    // off because the section does not switch it on.
    TConfiguration own = LoadText("HTTPProxy=mine\nHTTPProxyPort=3128\n", program);
    EXPECT_TRUE(own.SaveSpecialProxy);
    EXPECT_FALSE(own.Proxies);
    EXPECT_EQ(own.HTTPProxy, "mine");
    EXPECT_EQ(own.FTPProxy, "");

    TConfiguration switchedOn = LoadText("Proxies=1\n", program);  // on, even with no host: its own
    EXPECT_TRUE(switchedOn.SaveSpecialProxy);
    EXPECT_EQ(switchedOn.HTTPProxy, "");
}

TEST(Configuration, SaveAndLoadRoundTrip) {
    TProgramSettings program;
    program.FileTypes = {"docs|*.pdf"};
    // The values set below differ from the defaults, so a key that is not written or not read back
    // shows up as a difference.
    TConfiguration c = LoadText("", program);
    c.SaveDateDir = false;
    c.Level = 3;
    c.Connections = 50;
    c.Dir = "/home/u/dl/";
    c.ColLink = "#010203";
    c.ColVLink = "#040506";
    c.Group = "news";
    c.ReportFontSize = 2;
    c.Skin = "metal";
    c.SavePos = true;
    c.top = 11;
    c.left = 22;
    c.height = 333;
    c.width = 444;
    // Both are needed: saving stores the menu's state, and loading puts it into StayOnTop.
    c.StayOnTopMenu = c.StayOnTop = true;
    c.ListStandardColor = true;
    c.CheckedTypes = {false, true, false, true};
    // Must fit the checked rows 1 and 3, since loading builds the patterns anew from the stored
    // indexes.
    c.SelectedPatterns = "*.mov;*.mpeg;*.mpg;*.avi;*.pdf;";
    c.AviodCgiBin = false;
    c.SaveSpecialProxy = true;
    c.Proxies = true;
    c.HTTPProxy = "proxy";
    c.HTTPProxyPort = "3128";
    c.TransferPause = 250;
    c.ConnectTimeout = 2;
    c.LowSpeedLimit = 100;
    c.LowSpeedTime = 3;
    c.FTPResponseTimeout = 4;
    c.MaxDocumentKB = 1024;
    c.MaxPageKB = 16;
    c.RetryAfterMax = 5;

    IniFile ini;
    WriteConfiguration(c, ini);
    TConfiguration expected = c;
    expected.StayOnTopMenu = false;  // window state, not read back
    // The program settings are passed again because the file holds only row indexes; without them
    // row 3 would not exist.
    EXPECT_EQ(LoadConfiguration(ini, program, false), expected);
}

TEST(Configuration, SavingFollowsTheWindowAndTheSkinChoice) {
    // Starts with keys that saving has to remove, so the test sees them deleted and not merely
    // left unwritten.
    IniFile ini =
        IniFile::Parse("[config]\nSkin=old\ntop=1\nleft=2\nheight=3\nwidth=4\nHTTPProxy=p\nOther=kept\n");
    TConfiguration c;
    c.Skin = "<keine>";
    c.StayOnTop = false;
    c.StayOnTopMenu = true;  // the menu command's state is what is stored
    c.SavePos = false;
    c.SaveSpecialProxy = false;
    WriteConfiguration(c, ini);
    for (const char* gone :
         {"Skin", "top", "left", "height", "width", "Proxies", "HTTPProxy", "FTPProxyPort"})
        EXPECT_FALSE(ini.Value("config", gone)) << gone;
    EXPECT_EQ(ini.ReadString("config", "StayOnTop"), "1");
    // A key the configuration does not know survives, so saving changes the section in place.
    EXPECT_EQ(ini.ReadString("config", "Other"), "kept");
    // The entry for no skin counts in both languages, whichever is in use, but only with its
    // brackets: a skin may be called "none".
    EXPECT_TRUE(IsNoSkin("") && IsNoSkin("<none>") && IsNoSkin("<keine>") && !IsNoSkin("none"));
}

}  // namespace
}  // namespace tramel
