/*
 * Pins the layout of the program's own dialogs: message, selection and progress windows, their
 * button rows and the text of a list item. Each test feeds measured text sizes or option sets to a
 * layout function and compares the result with fixed numbers. The functions take the screen size
 * as an argument, so the results do not depend on the machine that runs the tests.
 */
#include "ui/MessageLayout.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

TEST(ButtonWidth, SeventyPlusSixPerCharacterBeyondTen) {
    // The ampersand counts as a character: "choose &dir." has twelve, so 70 + 2 * 6 = 82.
    const std::pair<const char*, int> cases[] = {
        {"&ok", 70},          {"0123456789", 70},     {"01234567890", 76},
        {"choose &dir.", 82}, {"0123456789abcd", 94}, {"Aus&wählen", 70}};  // ten characters, eleven bytes
    for (const auto& [caption, width] : cases) EXPECT_EQ(ButtonWidth(caption), width) << caption;
}

std::vector<std::string> Captions(const std::vector<DialogButton>& row) {
    std::vector<std::string> captions;
    for (const DialogButton& button : row) captions.push_back(button.caption);
    return captions;
}

// The row order is fixed and does not follow the order of the flags. Custom captions replace only
// the text, so "&save" still returns mrYes.
TEST(MessageButtons, CustomYesAndNoWithCancelShowCancelNoYes) {
    DialogOptions options;
    options.yesCaption = "&save";
    options.noCaption = "&delete list";
    const auto row = MessageButtons(mbYes | mbNo | mbCancel, options, 'e', 250);
    EXPECT_EQ(Captions(row), (std::vector<std::string>{"&cancel", "&delete list", "&save"}));
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].name, "but1");
    EXPECT_EQ(row[2].name, "but3");
    EXPECT_EQ(row[1].width, 82);
    EXPECT_EQ(row[2].result, mrYes);
    // 70 + 8 + 82 + 8 + 70 = 238 wide, centred in 250.
    EXPECT_EQ(row[0].left, 6);
    // Each left edge is the one before plus that button's width and a gap of 8: 6 + 70 + 8 = 84,
    // then 84 + 82 + 8 = 174.
    EXPECT_EQ(row[1].left, 84);
    EXPECT_EQ(row[2].left, 174);
}

// The extra button comes before the standard ones and takes "but1", which moves the numbering of
// the others up by one.
TEST(MessageButtons, ExtraFirstThenCancelNoYesOkInGerman) {
    DialogOptions options;
    options.extraCaption = "Aus&wählen";
    options.extraAction = [] {};
    const auto row = MessageButtons(mbOK | mbYes | mbNo | mbCancel, options, 'g', 400);
    EXPECT_EQ(Captions(row), (std::vector<std::string>{"Aus&wählen", "&Abbrechen", "&Nein", "&Ja", "&OK"}));
    EXPECT_EQ(row[0].result, kExtraButtonResult);
    EXPECT_EQ(row[4].result, mrOk);
    EXPECT_EQ(row[4].name, "but5");
}

TEST(MessageLines, TrimsSplitsAtCrLfAndPadsToTwoLines) {
    // The text is trimmed before it is split, so the trailing line break adds no line; the missing
    // second line is put in front.
    EXPECT_EQ(MessageLines("  hello \r\n"), (std::vector<std::string>{"", "hello"}));
    EXPECT_EQ(MessageLines("a\r\nb\r\nc"), (std::vector<std::string>{"a", "b", "c"}));
    // An empty line inside the text is kept.
    EXPECT_EQ(MessageLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(MessageLines("x", 3), (std::vector<std::string>{"", "", "x"}));
}

TEST(LayoutMessage, HeightFromLinesAndWidthFromWidestLine) {
    const ScreenSize screen{1024, 768};
    const MessageGeometry small = LayoutMessage({100, 13, 2}, true, false, screen);
    EXPECT_EQ(small.clientWidth, 250);
    // One line more than the text has: 3 * 13 + 35 = 74.
    EXPECT_EQ(small.clientHeight, 3 * 13 + 35);
    EXPECT_EQ(small.bottomPanelHeight, 30);
    EXPECT_FALSE(small.scrollBar);
    EXPECT_EQ(LayoutMessage({300, 13, 2}, true, false, screen).clientWidth, 300 + 60 + 10);
    // 900 + 70 is cut to 500 on a wide screen; on one 400 wide the limit drops to 300.
    EXPECT_EQ(LayoutMessage({900, 13, 2}, true, false, screen).clientWidth, 500);
    EXPECT_EQ(LayoutMessage({900, 13, 2}, true, false, {400, 300}).clientWidth, 300);
    const MessageGeometry message = LayoutMessage({200, 13, 2}, false, false, screen);
    EXPECT_EQ(message.picturePanelWidth, 10);
    // 200 + 10 + 10 = 220 stays below the minimum of 250.
    EXPECT_EQ(message.clientWidth, 250);
    // A line height of 2 is counted as 4, giving 47.
    EXPECT_EQ(LayoutMessage({10, 2, 2}, true, false, screen).clientHeight, 3 * 4 + 35);
}

TEST(LayoutMessage, SixtyLinesOnASmallScreenScroll) {
    const MessageGeometry geometry = LayoutMessage({100, 13, 60}, true, false, {800, 480});
    // 61 * 13 + 35 = 828 is cut to the screen height less 40; the scroll bar then widens 250 to
    // 275.
    EXPECT_EQ(geometry.clientHeight, 440);
    EXPECT_TRUE(geometry.scrollBar);
    EXPECT_EQ(geometry.clientWidth, 275);
}

TEST(LayoutMessage, AskAgainAddsTwentyAndATallerBottomPanel) {
    // The same text as in the plain case, so the box alone accounts for the extra 20 in the window
    // and in the bottom panel.
    const MessageGeometry geometry = LayoutMessage({100, 13, 2}, true, true, {1024, 768});
    EXPECT_EQ(geometry.clientHeight, 3 * 13 + 35 + 20);
    EXPECT_EQ(geometry.bottomPanelHeight, 50);
}

TEST(LayoutSelection, TextAndListHeightsAndTheCap) {
    const SelectionGeometry three = LayoutSelection({50, 13, 1}, 2, {1024, 768});
    // A row is the line height plus 1, here 14, and both text and list add 2 to their rows.
    EXPECT_EQ(three.textHeight, 14 + 2);
    EXPECT_EQ(three.listHeight, 3 * 14 + 2);  // at least three rows
    EXPECT_EQ(three.clientHeight, 16 + 35 + 44);
    EXPECT_EQ(LayoutSelection({50, 13, 1}, 5, {1024, 768}).listHeight, 5 * 14 + 2);
    // Forty rows would need 562 for the list alone, so the window stops at 300.
    EXPECT_EQ(LayoutSelection({50, 13, 1}, 40, {1024, 768}).clientHeight, 300);
}

TEST(SelectionButtons, CancelThenLoadSeventyEightApartCentred) {
    const auto row = SelectionButtons('g', 250);
    EXPECT_EQ(Captions(row), (std::vector<std::string>{"&Abbrechen", "&Laden"}));
    // Two buttons of 70 set 78 apart take 148: (250 - 148) / 2 = 51, and 51 + 78 = 129.
    EXPECT_EQ(row[0].left, 51);
    EXPECT_EQ(row[1].left, 129);
    EXPECT_EQ(row[1].result, mrOk);
}

// Each text line adds 15 to the height. The extra button also adds 15, though the bottom panel
// grows only by 10.
TEST(LayoutProgress, HeightsWithAndWithoutExtraButton) {
    EXPECT_EQ(LayoutProgress(2, false).clientHeight, 75);
    EXPECT_EQ(LayoutProgress(2, false).bottomPanelHeight, 20);
    EXPECT_EQ(LayoutProgress(2, true).clientHeight, 90);
    EXPECT_EQ(LayoutProgress(3, true).clientHeight, 105);
    EXPECT_EQ(LayoutProgress(3, true).bottomPanelHeight, 30);
}

TEST(SelectionItemText, TheTitleFieldOrElseTheAddress) {
    // The title is the third quoted field, and a semicolon inside the quotes does not end it. An
    // empty title falls back to the first field, and a line without quotes is shown whole.
    EXPECT_EQ(SelectionItemText("\"http://a/\";\"ref\";\"Title; one\""), "Title; one");
    EXPECT_EQ(SelectionItemText("\"http://a/\";\"ref\";\"\";\"x\""), "http://a/");
    EXPECT_EQ(SelectionItemText("http://b/"), "http://b/");
}

}  // namespace
}  // namespace tramel
