/*
 * Turns mouse events on skin elements into frames to paint and actions to run, and leaves both to
 * the caller. Each element has a stored frame that presses, releases and outside settings change,
 * while the hover picture is painted without being stored. At most one element is remembered as
 * hovered, and moving to another first repaints the one before from its stored frame.
 */
#include "ui/SkinElements.h"

namespace tramel {
namespace {

constexpr int kIdle = 0, kHover = 1, kPressed = 2;
constexpr int kChecked = 2, kCheckedHover = 3, kCheckPressed = 4;

}  // namespace

SkinMouseEffect SkinElementStates::MouseDown(int element, SkinMouseButton button) {
    SkinMouseEffect effect;
    int& frame = frames_.at(element);
    const bool right = button == SkinMouseButton::Right;
    switch (links_.at(element)) {
        case SkinLink::Button:
            frame = kPressed;
            effect.paints.push_back({element, kPressed});
            // A right press goes on to the linked control, and the element returns to idle within
            // the same effect instead of waiting for the release.
            if (right) {
                effect.forwardMouseDown = true;
                frame = kIdle;
                effect.paints.push_back({element, kIdle});
            }
            break;
        case SkinLink::CheckBox:
            effect.paints.push_back({element, kCheckPressed});
            if (right) {
                effect.forwardMouseDown = true;
                effect.paints.push_back({element, frame});
            } else {
                // Stays stored until the release, so a move in between paints 3 + 1 = 4, the
                // pressed picture again.
                frame = kCheckedHover;
            }
            break;
        case SkinLink::None:
            frame = kPressed;
            effect.paints.push_back({element, kPressed});
            break;
    }
    return effect;
}

SkinMouseEffect SkinElementStates::MouseUp(int element, SkinMouseButton button, bool checked) {
    SkinMouseEffect effect;
    int& frame = frames_.at(element);
    const bool left = button == SkinMouseButton::Left;
    frame = kIdle;
    if (links_.at(element) == SkinLink::CheckBox) {
        // A release of another button leaves the check box as it was, and the element keeps showing it.
        effect.toggleCheckBox = left;
        // The toggle has not run yet, so the state after it is worked out here: a left release on
        // a checked box gives frame 0.
        const bool nowChecked = left ? !checked : checked;
        frame = nowChecked ? kChecked : kIdle;
    } else if (links_.at(element) == SkinLink::Button) {
        effect.clickButton = left;
    }
    effect.paints.push_back({element, frame});
    return effect;
}

std::vector<SkinPaint> SkinElementStates::Unhover() {
    std::vector<SkinPaint> paints;
    if (!hovered_) return paints;
    const int before = *hovered_;
    hovered_.reset();
    // A check box keeps its frame because that carries its checked state; the others fall back to
    // idle, even from pressed.
    if (links_.at(before) != SkinLink::CheckBox) frames_.at(before) = kIdle;
    paints.push_back({before, frames_.at(before)});
    return paints;
}

SkinMouseEffect SkinElementStates::MouseMove(int element) {
    SkinMouseEffect effect;
    if (hovered_ != element) effect.paints = Unhover();
    hovered_ = element;
    const bool checkBox = links_.at(element) == SkinLink::CheckBox;
    effect.paints.push_back({element, checkBox ? frames_.at(element) + 1 : kHover});
    return effect;
}

SkinMouseEffect SkinElementStates::MouseLeft() {
    SkinMouseEffect effect;
    effect.paints = Unhover();
    return effect;
}

int NextAnimationFrame(int frame, int frameCount, bool running) {
    if (!running || frameCount < 2) return 0;
    // With 4 frames the run is 0, 1, 2, 3, 1, 2, 3, so frame 0 does not come back while running.
    return frame + 1 >= frameCount ? 1 : frame + 1;
}

}  // namespace tramel
