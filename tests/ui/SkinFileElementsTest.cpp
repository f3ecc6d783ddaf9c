/*
 * Checks how a skin element's frame follows the mouse and how an animation steps through its
 * frames. A SkinElementStates is first told which elements stand for controls and which frame they
 * show. Its mouse calls then return the paints to make, as element and frame in order, with flags
 * for the control behind the element. The result of a call depends on the frame and hover left by
 * earlier calls, so the order of calls in a test matters.
 */
#include <gtest/gtest.h>

#include "ui/SkinElements.h"

namespace tramel {
namespace {

using Paints = std::vector<SkinPaint>;
constexpr int kImport = 0, kLater = 2, kClose = 13, kDecor = 22;
constexpr auto kLeft = SkinMouseButton::Left, kRight = SkinMouseButton::Right;

// Elements 13 and 22 stay unlinked here: they change frames under the mouse but set no flag for a
// control.
SkinElementStates Linked() {
    SkinElementStates states;
    states.Link(kImport, SkinLink::Button);
    states.Link(kLater, SkinLink::CheckBox);
    return states;
}

TEST(SkinElementStates, PressAndReleaseShowFramesAndReachTheLinkedControl) {
    // A button rests at 0 and shows 2 when pressed. A check box rests at 0 (off) or 2 (on) and
    // shows 4 when pressed. A right press on a linked element is painted, undone at once and
    // forwarded, hence {2, 0} for the button.
    const struct {
        const char* what;
        int element;
        int startFrame;
        SkinMouseButton button;
        bool checked;
        Paints down;
        bool forwarded;
        Paints up;
        bool toggled, clicked;
    } cases[] = {
        {"button, left", kImport, 0, kLeft, false, {{kImport, 2}}, false, {{kImport, 0}}, false, true},
        {"button, right",
         kImport,
         0,
         kRight,
         false,
         {{kImport, 2}, {kImport, 0}},
         true,
         {{kImport, 0}},
         false,
         false},
        {"check box off, left", kLater, 0, kLeft, false, {{kLater, 4}}, false, {{kLater, 2}}, true, false},
        {"check box on, left", kLater, 2, kLeft, true, {{kLater, 4}}, false, {{kLater, 0}}, true, false},
        {"check box on, right",
         kLater,
         2,
         kRight,
         true,
         {{kLater, 4}, {kLater, 2}},
         true,
         {{kLater, 2}},
         false,
         false},
        {"check box off, right",
         kLater,
         0,
         kRight,
         false,
         {{kLater, 4}, {kLater, 0}},
         true,
         {{kLater, 0}},
         false,
         false},
        {"close, left", kClose, 0, kLeft, false, {{kClose, 2}}, false, {{kClose, 0}}, false, false},
        {"decoration, right", kDecor, 0, kRight, false, {{kDecor, 2}}, false, {{kDecor, 0}}, false, false},
    };
    for (const auto& c : cases) {
        SkinElementStates states = Linked();
        states.SetFrame(c.element, c.startFrame);
        const SkinMouseEffect down = states.MouseDown(c.element, c.button);
        EXPECT_EQ(down.paints, c.down) << c.what;
        EXPECT_EQ(down.forwardMouseDown, c.forwarded) << c.what;
        // `checked` is the state before the click: a left release with false paints frame 2, the
        // new state, and asks for the toggle.
        const SkinMouseEffect up = states.MouseUp(c.element, c.button, c.checked);
        EXPECT_EQ(up.paints, c.up) << c.what;
        EXPECT_EQ(up.toggleCheckBox, c.toggled) << c.what;
        EXPECT_EQ(up.clickButton, c.clicked) << c.what;
        // Reads the last release paint, so a case needs at least one entry in `up`.
        EXPECT_EQ(states.Frame(c.element), c.up.back().frame) << c.what;
    }
}

TEST(SkinElementStates, HoverLightsOneElementAndLeavesCheckBoxesAsTheyAre) {
    SkinElementStates states = Linked();
    states.SetFrame(kLater, 2);  // checked
    EXPECT_EQ(states.MouseMove(kImport).paints, (Paints{{kImport, 1}}));
    EXPECT_EQ(states.MouseMove(kImport).paints, (Paints{{kImport, 1}}));
    // Hover adds one to a check box's resting frame, so 2 becomes 3 and falls back to 2 on
    // leaving.
    EXPECT_EQ(states.MouseMove(kLater).paints, (Paints{{kImport, 0}, {kLater, 3}}));
    EXPECT_EQ(states.MouseMove(kClose).paints, (Paints{{kLater, 2}, {kClose, 1}}));
    EXPECT_EQ(states.Frame(kLater), 2);
    EXPECT_EQ(states.MouseLeft().paints, (Paints{{kClose, 0}}));
    // Nothing is lit after the first call, so a second one has nothing to restore.
    EXPECT_TRUE(states.MouseLeft().paints.empty());
    states.SetFrame(kLater, 0);
    EXPECT_EQ(states.MouseMove(kLater).paints, (Paints{{kLater, 1}}));
}

TEST(SkinElementStates, LeavingAPressedButtonReturnsItToRest) {
    SkinElementStates states = Linked();
    states.MouseMove(kImport);
    states.MouseDown(kImport, kLeft);
    EXPECT_EQ(states.Frame(kImport), 2);
    EXPECT_EQ(states.MouseMove(kClose).paints, (Paints{{kImport, 0}, {kClose, 1}}));
    EXPECT_EQ(states.Frame(kImport), 0);
}

TEST(NextAnimationFrame, RunsFromOneToTheLastWhileRunningAndRestsAtZero) {
    // Frame 0 is the rest image and not part of the loop: with 11 frames, 10 wraps to 1. With
    // fewer than two frames there is nothing to run, so the result is 0.
    const struct {
        int frame, count;
        bool running;
        int next;
    } cases[] = {{0, 11, true, 1}, {5, 11, true, 6}, {10, 11, true, 1}, {5, 11, false, 0},
                 {0, 2, true, 1},  {1, 2, true, 1},  {0, 1, true, 0},   {3, 0, true, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NextAnimationFrame(c.frame, c.count, c.running), c.next) << c.frame << "/" << c.count;
}

}  // namespace
}  // namespace tramel
