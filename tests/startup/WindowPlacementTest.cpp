/*
 * Checks, on plain rectangles of left, top, width and height, where the main window and the
 * configuration window docked below it end up on the screen.
 */
#include "startup/WindowPlacement.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

const ScreenRect kScreen{0, 0, 1024, 768};

TEST(ClampMainWindow, KeepsTheWindowOnTheScreen) {
    const std::pair<ScreenRect, ScreenRect> cases[] = {
        {{100, 100, 300, 240}, {100, 100, 300, 240}},
        {{-50, -20, 300, 240}, {0, 0, 300, 240}},
        {{900, 700, 300, 240}, {724, 498, 300, 240}},  // 768 - 240 - 30
    };
    for (const auto& [saved, placed] : cases) EXPECT_EQ(ClampMainWindow(saved, kScreen), placed);
    // An area that itself starts at 30 pushes a top of 0 down to 30: its own edge counts, not
    // zero.
    EXPECT_EQ(ClampMainWindow({0, 0, 300, 240}, {0, 30, 1024, 738}).top, 30);
}

TEST(DockUnder, ConfigurationWindowSitsUnderTheMainWindow) {
    const Docking docked = DockUnder({-10, 100, 300, 240}, {0, 0, 300, 280}, kScreen);
    // 340 is the main window's top plus its height, 100 + 240; the left edge of -10 is pulled in
    // to 0.
    EXPECT_EQ(docked.config, (ScreenRect{0, 340, 300, 280}));
    EXPECT_EQ(docked.main.top, 100);
}

TEST(DockUnder, BothMoveUpWhenTheBottomWouldPassTheScreen) {
    const Docking docked = DockUnder({10, 400, 300, 240}, {0, 0, 300, 280}, kScreen);
    EXPECT_EQ(docked.config.top, 768 - 30 - 280);
    EXPECT_EQ(docked.main.top, docked.config.top - 240);
}

TEST(DockUnder, TheMainWindowNeverLeavesTheTopOfTheScreen) {
    // At a scale factor of 2 both windows are taller than the screen together.
    const Docking docked = DockUnder({10, 100, 600, 480}, {0, 0, 600, 560}, kScreen);
    // Keeping the bottom on the screen would put the main window at 768 - 30 - 560 - 480 = -302,
    // so the top edge wins.
    EXPECT_EQ(docked.main.top, 0);
    EXPECT_EQ(docked.config.top, 480);
}

}  // namespace
}  // namespace tramel
