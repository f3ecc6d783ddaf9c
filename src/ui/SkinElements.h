#pragma once
// How the skin elements answer the mouse, as frames to show and actions for the window to run: pressing,
// releasing and hovering change the frame an element shows, and elements that stand for a button or a
// check box pass the press on to it.
#include <array>
#include <optional>
#include <vector>

#include "ui/SkinFile.h"

namespace tramel {

enum class SkinLink { None, Button, CheckBox };
enum class SkinMouseButton { Left, Right, Other };

struct SkinPaint {
    int element = 0, frame = 0;
    bool operator==(const SkinPaint&) const = default;
};

// What the window does after a mouse event on an element, in this order: the linked control's own
// mouse-down handler, the check box toggled, the linked button clicked, then the paints.
struct SkinMouseEffect {
    bool forwardMouseDown = false;
    bool toggleCheckBox = false;
    bool clickButton = false;
    std::vector<SkinPaint> paints;
};

class SkinElementStates {
public:
    void Link(int element, SkinLink link) { links_.at(element) = link; }

    SkinMouseEffect MouseDown(int element, SkinMouseButton button);
    // `checked`: the linked check box's state before the release.
    SkinMouseEffect MouseUp(int element, SkinMouseButton button, bool checked);
    SkinMouseEffect MouseMove(int element);
    // The mouse moved over the window's body: no element is under it any more.
    SkinMouseEffect MouseLeft();

    // A frame set from outside the mouse (a download running, an option changed).
    void SetFrame(int element, int frame) { frames_.at(element) = frame; }
    int Frame(int element) const { return frames_.at(element); }

private:
    std::vector<SkinPaint> Unhover();

    std::array<SkinLink, kSkinElementCount> links_{};
    std::array<int, kSkinElementCount> frames_{};
    std::optional<int> hovered_;
};

// The animation's next frame: on from frame 1 to the last and round again while downloads run; frame 0
// once they have ended.
int NextAnimationFrame(int frame, int frameCount, bool running);

}  // namespace tramel
