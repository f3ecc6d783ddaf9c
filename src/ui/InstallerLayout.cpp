/*
 * Applies the installer's own sizes, button order and line break to the shared layout helpers,
 * without touching a window or keeping state. LayoutInstallerMessage comes before
 * InstallerButtons, because the button row is centred in the client width it returns.
 */
#include "ui/InstallerLayout.h"

#include <algorithm>

#include "ui/Texts.h"

namespace tramel {

std::string_view InstallerPicture(InstallerKind kind) {
    switch (kind) {
        case InstallerKind::Warning:
            return "warning";
        case InstallerKind::Information:
            return "information";
        case InstallerKind::Error:
            return "error";
        case InstallerKind::Installation:
            return {};
        case InstallerKind::Confirmation:
            return "confirmation";
    }
    return {};
}

std::vector<DialogButton> InstallerButtons(int buttons, std::string_view yesCaption, char lang,
                                           int clientWidth) {
    std::vector<DialogButton> row;
    const auto add = [&row](int result, std::string_view caption) {
        row.push_back({result, std::string(caption), {}, 0, kInstallerButtonWidth});
    };
    if (buttons & ibCancel) add(mrCancel, kCancelCaption.In(lang));
    if (buttons & ibOK) add(mrOk, kOkCaption.In(lang));
    if (buttons & ibNo) add(mrNo, kNoCaption.In(lang));
    if (buttons & ibYes) add(mrYes, yesCaption.empty() ? kYesCaption.In(lang) : yesCaption);
    // PlaceInRow reads the last button, so an empty set must not reach it. No and Yes in a 280
    // pixel window start at 66 and 144.
    if (!row.empty()) PlaceInRow(row, clientWidth, kInstallerButtonStep);
    return row;
}

std::vector<std::string> InstallerLines(std::string_view text, size_t minLines) {
    return MessageLines(text, minLines, kInstallerLineBreak);
}

MessageGeometry LayoutInstallerMessage(const TextMeasure& text, bool picture, ScreenSize screen) {
    MessageGeometry geometry;
    geometry.picturePanelWidth = picture ? kPicturePanelWidth : kNoPicturePanelWidth;
    geometry.clientWidth =
        WidenForText(text.widestLine, kInstallerClientWidth, geometry.picturePanelWidth, kInstallerMaxWidth);
    geometry.clientHeight = kInstallerClientHeight;
    const int lineHeight = std::max(text.lineHeight, kMinLineHeight);
    const int textArea = kInstallerClientHeight - kBottomPanelHeight - kTopMargin;
    // The text area is 100 - 30 - 5 = 65 pixels. Four lines of 16 pixels take 64 and keep the
    // height; five take 80, so the window becomes (5 + 1) * 16 + 35 = 131 high. Only such a grown
    // window is fitted to the screen.
    if (text.lineCount * lineHeight > textArea) {
        geometry.clientHeight = (text.lineCount + 1) * lineHeight + 35;
        FitToScreen(geometry, screen);
    }
    return geometry;
}

}  // namespace tramel
