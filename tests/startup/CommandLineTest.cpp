#include "startup/CommandLine.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;
    CommandLine expected;
};

CommandLine Line(SetupSwitch setup, std::string path, bool config, bool report, bool test) {
    return {setup, std::move(path), config, report, test};
}

constexpr auto kNone = SetupSwitch::None;

class CommandLineTable : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTable, Parses) {
    EXPECT_EQ(ParseCommandLine(GetParam().args), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTable,
    testing::Values(
        Case{"NoParameters", {}, Line(kNone, "", false, false, false)},
        Case{"Install", {"/install"}, Line(SetupSwitch::Install, "", false, false, false)},
        Case{"InstallGerman", {"/installger"}, Line(SetupSwitch::InstallGerman, "", false, false, false)},
        Case{"Uninstall", {"/uninstall"}, Line(SetupSwitch::Uninstall, "", false, false, false)},
        Case{"InstallOnlyFirst", {"a.trc", "/install"}, Line(kNone, "a.trc", false, false, false)},
        Case{"InstallCaseMatters", {"/INSTALL"}, Line(kNone, "", false, false, false)},
        Case{"ConfigPath", {"/home/u/news.trc"}, Line(kNone, "/home/u/news.trc", false, false, false)},
        Case{"ExtensionAnyCase", {"/home/u/NEWS.TrC"}, Line(kNone, "/home/u/NEWS.TrC", false, false, false)},
        Case{"ExtensionInsideName", {"/x/a.trc.bak"}, Line(kNone, "/x/a.trc.bak", false, false, false)},
        Case{"PathThenConfig", {"/x/a.trc", "/config"}, Line(kNone, "/x/a.trc", true, false, false)},
        Case{"PathThenReport", {"/x/a.trc", "/report"}, Line(kNone, "/x/a.trc", false, true, false)},
        Case{"UpperCaseSwitchIgnored", {"/x/a.trc", "/CONFIG"}, Line(kNone, "/x/a.trc", false, false, false)},
        Case{"SecondPathAfterEmptyFirst", {"", "/x/b.trc"}, Line(kNone, "/x/b.trc", false, false, false)},
        Case{"SecondPathIgnoredAfterSwitch", {"/config", "/x/b.trc"}, Line(kNone, "", true, false, false)},
        Case{"FirstNotConfigNoPath", {"/x/readme.txt"}, Line(kNone, "", false, false, false)},
        Case{"SwitchesInFirstThree", {"/testmode", "/report", "/config"}, Line(kNone, "", true, true, true)},
        Case{"FourthPositionIgnored",
             {"a.trc", "x", "y", "/config"},
             Line(kNone, "a.trc", false, false, false)},
        Case{"TestMode", {"a.trc", "/testmode"}, Line(kNone, "a.trc", false, false, true)}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tramel
