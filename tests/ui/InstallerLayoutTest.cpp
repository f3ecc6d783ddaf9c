/*
 * Pins the installer dialogs' layout in exact pixels and texts: which buttons appear and where,
 * how a message is split into lines, and how the window grows with them. The tests call the layout
 * functions directly with made-up text measurements and screen sizes, so no window is opened. Most
 * expected sizes are written as sums that show how they come about.
 */
#include "ui/InstallerLayout.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

// Reduces a row to its captions, so one comparison checks both order and number.
std::vector<std::string> Captions(const std::vector<DialogButton>& row) {
    std::vector<std::string> captions;
    for (const DialogButton& button : row) captions.push_back(button.caption);
    return captions;
}

TEST(InstallerButtons, CancelOkNoYesSeventyWideSeventyEightApartCentred) {
    const auto all = InstallerButtons(ibOK | ibCancel | ibYes | ibNo, "", 'e', kInstallerClientWidth);
    EXPECT_EQ(Captions(all), (std::vector<std::string>{"&cancel", "&ok", "&no", "&yes"}));
    // The confirmation of the installation directory: 2 · 78 + 70 = 226 wide, centred in 280.
    const auto row = InstallerButtons(ibCancel | ibYes | ibNo, "", 'e', kInstallerClientWidth);
    const int results[] = {mrCancel, mrNo, mrYes};
    // Ends the test on a wrong count; a longer row would make the loop read past `results`.
    ASSERT_EQ(row.size(), 3u);
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i].name, "but" + std::to_string(i + 1));
        EXPECT_EQ(row[i].result, results[i]);
        EXPECT_EQ(row[i].width, 70);
        // (280 - 226) / 2 = 27, so the left edges are 27, 105 and 183, and the last button ends at
        // 253, again 27 from the edge.
        EXPECT_EQ(row[i].left, 27 + 78 * static_cast<int>(i));
    }
}

TEST(InstallerButtons, TheBitsAreTheInstallersOwn) {
    // OK = 1, Cancel = 2, Yes = 4, No = 8: other values than the program dialog's.
    const std::pair<int, std::vector<int>> cases[] = {
        {1, {mrOk}}, {2, {mrCancel}}, {4, {mrYes}}, {8, {mrNo}}, {2 | 4 | 8, {mrCancel, mrNo, mrYes}}};
    // Plain numbers instead of the ib names, so that changing a constant's value fails here.
    for (const auto& [buttons, results] : cases) {
        std::vector<int> got;
        for (const DialogButton& button : InstallerButtons(buttons, "", 'e', 280))
            got.push_back(button.result);
        EXPECT_EQ(got, results) << buttons;
    }
    const auto two = InstallerButtons(ibYes | ibNo, "", 'e', 280);
    // Two buttons take 78 + 70 = 148, which puts them at 66 and 144.
    EXPECT_EQ(two[0].left, (280 - 148) / 2);
    EXPECT_EQ(two[1].left, two[0].left + 78);
}

TEST(InstallerButtons, OnlyYesTakesTheOverrideAndGermanCaptionsFollowTheLanguage) {
    const auto row = InstallerButtons(ibYes | ibNo | ibCancel, "&Installieren", 'g', 280);
    EXPECT_EQ(Captions(row), (std::vector<std::string>{"&Abbrechen", "&Nein", "&Installieren"}));
    EXPECT_EQ(row[2].width, 70);  // fixed width, whatever the caption
}

TEST(InstallerLines, SplitAtLineFeedCarriageReturnAndPadToThreeLines) {
    // Two LF CR pairs in a row leave one empty line between the texts; that makes three lines, so
    // no padding is added.
    EXPECT_EQ(InstallerLines("Welcome!\n\r\n\rThis will setup all files."),
              (std::vector<std::string>{"Welcome!", "", "This will setup all files."}));
    // Blanks around the text are trimmed, and the padding goes in front, so short text sits at the
    // bottom.
    EXPECT_EQ(InstallerLines(" one "), (std::vector<std::string>{"", "", "one"}));
    // A CR LF pair is no line break here.
    EXPECT_EQ(InstallerLines("a\r\nb").back(), "a\r\nb");
    EXPECT_EQ(InstallerLines("copying", kInstallerProgressLines), (std::vector<std::string>{"", "copying"}));
}

TEST(LayoutInstallerMessage, KeepsItsSizeWhileTheTextFits) {
    const ScreenSize screen{1024, 768};
    // 65 pixels of text area: five lines of 13 fit, six do not.
    const MessageGeometry fits = LayoutInstallerMessage({100, 13, 5}, true, screen);
    EXPECT_EQ(fits.clientWidth, 280);
    EXPECT_EQ(fits.clientHeight, 100);
    // Six lines need 78 pixels. Once the text no longer fits, the height is one line more than the
    // text plus 35: 7 * 13 + 35 = 126.
    EXPECT_EQ(LayoutInstallerMessage({100, 13, 6}, true, screen).clientHeight, 7 * 13 + 35);
    EXPECT_EQ(LayoutInstallerMessage({100, 2, 3}, true, screen).clientHeight, 100);
}

TEST(LayoutInstallerMessage, WideLinesWidenUpToFiveHundredAndTheMessageHasNoPicture) {
    const ScreenSize screen{640, 480};  // the cap does not shrink with the screen
    // 210 + 60 + 10 is exactly the standard 280, the widest text that does not widen the window.
    EXPECT_EQ(LayoutInstallerMessage({210, 13, 3}, true, screen).clientWidth, 280);
    EXPECT_EQ(LayoutInstallerMessage({300, 13, 3}, true, screen).clientWidth, 300 + 60 + 10);
    EXPECT_EQ(LayoutInstallerMessage({900, 13, 3}, true, screen).clientWidth, 500);
    // Without a picture 260 + 10 + 10 still gives 280; with the 60 of the cases above it would be
    // 330.
    const MessageGeometry installation = LayoutInstallerMessage({260, 13, 3}, false, screen);
    EXPECT_EQ(installation.picturePanelWidth, 10);
    EXPECT_EQ(installation.clientWidth, 280);
    EXPECT_EQ(InstallerPicture(InstallerKind::Installation), "");
    EXPECT_EQ(InstallerPicture(InstallerKind::Information), "information");
    EXPECT_EQ(InstallerPicture(InstallerKind::Error), "error");
}

TEST(LayoutInstallerMessage, ALongLicenceScrollsWithinTheScreen) {
    const MessageGeometry geometry = LayoutInstallerMessage({200, 13, 80}, true, {800, 600});
    // 81 * 13 + 35 = 1088 would not fit, so the height stops at 600 - 40, and the scroll bar adds
    // 25 to the width.
    EXPECT_EQ(geometry.clientHeight, 560);
    EXPECT_TRUE(geometry.scrollBar);
    EXPECT_EQ(geometry.clientWidth, 280 + 25);
}

}  // namespace
}  // namespace tramel
