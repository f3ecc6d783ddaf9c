#include "ui/UnattendedPrompter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tramel {
namespace {

struct Case {
    const char* name;
    int buttons;
    std::optional<int> unattended;
    int answer;
    bool stops;
    const char* printed;
};

class UnattendedTable : public testing::TestWithParam<Case> {};

TEST_P(UnattendedTable, Answers) {
    const Case& c = GetParam();
    std::ostringstream out;
    std::vector<std::string> stopped;
    UnattendedPrompter prompter(out, [&](const std::string& text) { stopped.push_back(text); });
    DialogOptions options;
    options.unattended = c.unattended;
    EXPECT_EQ(prompter.MessageDialog("Line one\r\nline two", MsgKind::Confirmation, 'e', c.buttons, options),
              c.answer);
    EXPECT_EQ(stopped, c.stops ? std::vector<std::string>{"Line one\nline two"} : std::vector<std::string>{});
    EXPECT_EQ(out.str(), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnattendedTable,
    testing::Values(
        // A message is shown on the stream, without the dialog's carriage returns, and the run goes on.
        Case{"MessagePrinted", mbOK, std::nullopt, mrOk, false, "Line one\nline two\n"},
        // A question whose caller named a harmless answer gets it, silently.
        Case{"MarkedAnswer", mbYes | mbNo, mrYes, mrYes, false, ""},
        Case{"MarkedMessage", mbOK, mrOk, mrOk, false, ""},
        // Without one, the run stops and the caller is told to back out.
        Case{"UnmarkedYesNoCancel", mbYes | mbNo | mbCancel, std::nullopt, mrCancel, true, ""},
        Case{"UnmarkedYesNo", mbYes | mbNo, std::nullopt, mrNo, true, ""},
        Case{"UnmarkedOkCancel", mbOK | mbCancel, std::nullopt, mrCancel, true, ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Unattended, SelectionStopsAndChoosesNothing) {
    std::ostringstream out;
    std::string stopped;
    UnattendedPrompter prompter(out, [&](const std::string& text) { stopped = text; });
    EXPECT_TRUE(prompter.SelectionDialog({"a", "b"}, "Which ones?", 'e').empty());
    EXPECT_EQ(stopped, "Which ones?");
}

}  // namespace
}  // namespace tramel
