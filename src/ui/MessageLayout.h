#pragma once
// The message dialog's layout rules, kept apart from the window so they hold for any toolkit and can
// be checked without a display. The window measures the text and applies the numbers these return.
#include <string>
#include <string_view>
#include <vector>

#include "ui/Prompter.h"

namespace tramel {

struct ScreenSize {
    int width = 0, height = 0;
};

// Client-area numbers of the dialog window, in pixels.
inline constexpr int kDialogClientWidth = 250;
inline constexpr int kPicturePanelWidth = 60;
inline constexpr int kNoPicturePanelWidth = 10;
inline constexpr int kRightMargin = 10;
inline constexpr int kTopMargin = 5;
inline constexpr int kBottomPanelHeight = 30;
inline constexpr int kAskAgainBottomPanelHeight = 50;
inline constexpr int kButtonHeight = 21;
inline constexpr int kButtonTop = 5;
inline constexpr int kButtonGap = 8;
inline constexpr int kScrollBarExtraWidth = 25;
inline constexpr int kMinLineHeight = 4;
inline constexpr int kExtraButtonResult = 0;  // the extra button runs its action and closes nothing

// 70 pixels, and 6 more for each character of the caption beyond 10.
int ButtonWidth(std::string_view caption);

struct DialogButton {
    int result = 0;
    std::string caption;
    std::string name;  // "but1", "but2", ... in creation order
    int left = 0, width = 0;
};

// The buttons of a message, created extra, Cancel, No, Yes, OK (each only when asked for), named in
// that order and placed in one centred row with 8 pixels between them.
std::vector<DialogButton> MessageButtons(int buttons, const DialogOptions& options, char lang,
                                         int clientWidth);

// The result of the button Enter presses: the named default when the row has it, else the only button
// that closes the dialog; -1 when Enter presses none (it never runs the extra button's action).
int EnterResult(const std::vector<DialogButton>& row, int defaultButton);

// Places the buttons left to right in one centred row and names them "but1"... in that order. Each
// button starts `step` pixels after the one before; with step 0, 8 pixels after its right edge.
void PlaceInRow(std::vector<DialogButton>& row, int clientWidth, int step);

// The message text trimmed, split into lines at each `lineBreak` and padded with empty lines at the top
// to at least `minLines` lines.
std::vector<std::string> MessageLines(std::string_view text, size_t minLines = 2,
                                      std::string_view lineBreak = "\r\n");

// What the window measured of the text lines.
struct TextMeasure {
    int widestLine = 0;
    int lineHeight = kMinLineHeight;  // the tallest line's height
    int lineCount = 0;
};

struct MessageGeometry {
    int clientWidth = kDialogClientWidth, clientHeight = 100;
    int picturePanelWidth = kPicturePanelWidth;
    int bottomPanelHeight = kBottomPanelHeight;
    bool scrollBar = false;
};

MessageGeometry LayoutMessage(const TextMeasure& text, bool picture, bool askAgain, ScreenSize screen);

// A line wider than the text area widens the window from `baseWidth` to fit the line, never beyond
// `maxWidth`.
int WidenForText(int widestLine, int baseWidth, int picturePanelWidth, int maxWidth);
// A window taller than the screen less 40 pixels is cut to that height; its text then scrolls, and the
// window grows by the scroll bar's width.
void FitToScreen(MessageGeometry& geometry, ScreenSize screen);

// The selection dialog: text above, the check list under it, two buttons.
struct SelectionGeometry {
    int clientWidth = kDialogClientWidth, clientHeight = 100;
    int textHeight = 0, listHeight = 0;
};
inline constexpr int kSelectionMaxHeight = 300;
inline constexpr int kSelectionButtonStep = 78;

SelectionGeometry LayoutSelection(const TextMeasure& text, int itemCount, ScreenSize screen);
// "Cancel" (result Cancel) then the load button (result OK), 70 wide, 78 apart, centred.
std::vector<DialogButton> SelectionButtons(char lang, int clientWidth);

// The progress window.
struct ProgressGeometry {
    int clientWidth = kDialogClientWidth, clientHeight = 75;
    int bottomPanelHeight = 20;
};
inline constexpr int kProgressBarHeight = 15;

ProgressGeometry LayoutProgress(int lineCount, bool extraButton);
// The display text of a selection item: field 2 of the entry line, or field 0 when that is empty.
std::string SelectionItemText(std::string_view entryLine);

}  // namespace tramel
