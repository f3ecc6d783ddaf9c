/*
 * Checks how ParseCommandLine turns a list of parameters into a CommandLine. Most checks are table
 * rows: each pairs the parameters with an expected value put together by a builder function, and
 * one parameterised test compares the two. The builders are layered, Permanent on Script and
 * Script on Line, so each starts from the result of the one below and sets further fields. Two
 * plain tests at the end look at single members instead.
 */
#include "startup/CommandLine.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

struct Case {
    // Becomes the last part of the test's name, so GoogleTest needs it to be non-empty, made of
    // letters, digits or underscores, and unique within its table.
    const char* name;
    std::vector<std::string> args;
    CommandLine expected;
};

// Sets the fields of the basic switches; the others keep the values of a fresh CommandLine, so a
// row built here also expects no import address, help or usage error.
CommandLine Line(SetupSwitch setup, std::string path, bool config, bool report, bool test) {
    CommandLine line;
    line.setup = setup;
    line.configPath = std::move(path);
    line.configMode = config;
    line.reportMode = report;
    line.testMode = test;
    return line;
}

// Fixes the setup switch at None and the three modes at false, so a row built here also expects
// that no mode was switched on.
CommandLine Script(std::string path, std::string url, bool help, std::string error) {
    CommandLine line = Line(SetupSwitch::None, std::move(path), false, false, false);
    line.importUrl = std::move(url);
    line.help = help;
    line.usageError = std::move(error);
    return line;
}

constexpr auto kNone = SetupSwitch::None;

// One fixture serves all three tables; the prefix of each instantiation keeps the names apart, as
// in "Cases/CommandLineTable.Parses/Install".
class CommandLineTable : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTable, Parses) {
    EXPECT_EQ(ParseCommandLine(GetParam().args), GetParam().expected);
}

// Position matters here: "/install" counts only as the first parameter, and "/config" in fourth
// place is ignored without an error. An unknown switch such as "/CONFIG" is an error, yet the path
// before it is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTable,
    testing::Values(
        Case{"NoParameters", {}, Line(kNone, "", false, false, false)},
        Case{"Install", {"/install"}, Line(SetupSwitch::Install, "", false, false, false)},
        Case{"InstallGerman", {"/installger"}, Line(SetupSwitch::InstallGerman, "", false, false, false)},
        Case{"Uninstall", {"/uninstall"}, Line(SetupSwitch::Uninstall, "", false, false, false)},
        Case{"InstallOnlyFirst", {"a.trc", "/install"}, Line(kNone, "a.trc", false, false, false)},
        Case{"InstallCaseMatters", {"/INSTALL"}, Script("", "", false, "unknown switch /INSTALL")},
        Case{"ConfigPath", {"/home/u/news.trc"}, Line(kNone, "/home/u/news.trc", false, false, false)},
        Case{"ExtensionAnyCase", {"/home/u/NEWS.TrC"}, Line(kNone, "/home/u/NEWS.TrC", false, false, false)},
        Case{"ExtensionInsideName", {"/x/a.trc.bak"}, Line(kNone, "/x/a.trc.bak", false, false, false)},
        Case{"PathThenConfig", {"/x/a.trc", "/config"}, Line(kNone, "/x/a.trc", true, false, false)},
        Case{"PathThenReport", {"/x/a.trc", "/report"}, Line(kNone, "/x/a.trc", false, true, false)},
        Case{"UpperCaseSwitchNotRecognised",
             {"/x/a.trc", "/CONFIG"},
             Script("/x/a.trc", "", false, "unknown switch /CONFIG")},
        Case{"SecondPathAfterEmptyFirst", {"", "/x/b.trc"}, Line(kNone, "/x/b.trc", false, false, false)},
        Case{"SecondPathIgnoredAfterSwitch", {"/config", "/x/b.trc"}, Line(kNone, "", true, false, false)},
        Case{"FirstNotConfigNoPath", {"/x/readme.txt"}, Line(kNone, "", false, false, false)},
        Case{"SwitchesInFirstThree", {"/testmode", "/report", "/config"}, Line(kNone, "", true, true, true)},
        Case{"FourthPositionIgnored",
             {"a.trc", "x", "y", "/config"},
             Line(kNone, "a.trc", false, false, false)},
        Case{"TestMode", {"a.trc", "/testmode"}, Line(kNone, "a.trc", false, false, true)}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// "/import" consumes the parameter after it: with "/import", "/report" the address is "/report"
// and reportMode stays false. A missing and an empty address give the same error. Unlike
// "/config", "-h" still counts in fourth place, and of several unknown switches the first is
// named.
INSTANTIATE_TEST_SUITE_P(
    ScriptSwitches, CommandLineTable,
    testing::Values(
        Case{"Import", {"/import", "http://a.example/"}, Script("", "http://a.example/", false, "")},
        Case{"ImportWithConfiguration",
             {"/x/a.trc", "/import", "http://a.example/"},
             Script("/x/a.trc", "http://a.example/", false, "")},
        // The address is never read as a switch or a configuration, whatever it looks like.
        Case{"ImportAddressLikeASwitch", {"/import", "/report"}, Script("", "/report", false, "")},
        Case{"ImportWithoutAddress",
             {"a.trc", "/import"},
             Script("a.trc", "", false, "/import needs an address")},
        Case{"ImportEmptyAddress", {"/import", ""}, Script("", "", false, "/import needs an address")},
        Case{"LongHelp", {"--help"}, Script("", "", true, "")},
        Case{"ShortHelpAnywhere", {"a.trc", "x", "y", "-h"}, Script("a.trc", "", true, "")},
        Case{"UnknownDashSwitch", {"--verbose"}, Script("", "", false, "unknown switch --verbose")},
        Case{"UnknownSlashSwitch", {"a.trc", "/imprt"}, Script("a.trc", "", false, "unknown switch /imprt")},
        Case{"FirstUnknownNamed", {"/x", "/y"}, Script("", "", false, "unknown switch /x")},
        Case{"AbsolutePathIsNoSwitch", {"/home/u/readme"}, Script("", "", false, "")}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Leaves help false, as no row combines it with "/permanent".
CommandLine Permanent(std::string path, std::string url, std::string error) {
    CommandLine line = Script(std::move(path), std::move(url), false, std::move(error));
    line.permanentRun = true;
    return line;
}

// A refused combination still reports what was read: the address and permanentRun are both set
// beside the error.
INSTANTIATE_TEST_SUITE_P(
    PermanentSwitch, CommandLineTable,
    testing::Values(Case{"Permanent", {"/x/a.trc", "/permanent"}, Permanent("/x/a.trc", "", "")},
                    Case{"PermanentAnywhere", {"a.trc", "x", "y", "/permanent"}, Permanent("a.trc", "", "")},
                    Case{"NotWithImport",
                         {"/permanent", "/import", "http://a/"},
                         Permanent("", "http://a/", "/import and /permanent cannot be combined")},
                    // As an address of "/import" it is no switch.
                    Case{"AsImportAddress", {"/import", "/permanent"}, Script("", "/permanent", false, "")}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CommandLine, InstallBrowserLinkIsReadAnywhereAndNeedsNoWindow) {
    CommandLine line = ParseCommandLine({"a.trc", "x", "y", "--install-browser-link"});
    EXPECT_TRUE(line.installBrowserLink);
    EXPECT_EQ(line.usageError, "");
    // One extra letter makes it an unknown switch, so the name must match in full, not just at its
    // start.
    EXPECT_FALSE(ParseCommandLine({"--install-browser-links"}).installBrowserLink);
    EXPECT_EQ(ParseCommandLine({"--install-browser-links"}).usageError,
              "unknown switch --install-browser-links");
}

TEST(CommandLine, PermanentRunsWithoutWindows) {
    EXPECT_TRUE(ParseCommandLine({"a.trc", "/permanent"}).Headless());
    // The counter-case: a configuration path alone does not make the run headless.
    EXPECT_FALSE(ParseCommandLine({"a.trc"}).Headless());
}

}  // namespace
}  // namespace tramel
