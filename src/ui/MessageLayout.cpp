/*
 * Computes sizes, positions and results from measured text and button sets; nothing here touches a
 * window or keeps state. A layout function has to run before the matching button function, since
 * the row is centred in the client width it returns, and a long text can still change that width
 * through FitToScreen. Several of the helpers also serve the installer's dialog, which passes its
 * own base width, limit, step and line break.
 */
#include "ui/MessageLayout.h"

#include <algorithm>

#include "engine/text/StrDiv.h"
#include "platform/Ascii.h"
#include "ui/Texts.h"

namespace tramel {

namespace {

// Counts UTF-8 characters by skipping the continuation bytes (binary 10xxxxxx), so "ä" counts once
// although it takes two bytes.
size_t CodePoints(std::string_view text) {
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

std::string CaptionOr(const std::string& custom, const Bilingual& standard, char lang) {
    return custom.empty() ? std::string(standard.In(lang)) : custom;
}

int MaxDialogWidth(ScreenSize screen) {
    return std::min(screen.width * 3 / 4, 500);
}

int ClientWidthFor(int widestLine, int picturePanelWidth, ScreenSize screen) {
    return WidenForText(widestLine, kDialogClientWidth, picturePanelWidth, MaxDialogWidth(screen));
}

}  // namespace

void PlaceInRow(std::vector<DialogButton>& row, int clientWidth, int step) {
    int total = 0;
    for (const DialogButton& button : row) total += step > 0 ? step : button.width + kButtonGap;
    // No button follows the last step or gap, so that surplus is taken off; row.back() needs a row
    // that is not empty. Two 70 pixel buttons in 250 pixels with step 0 give 78 + 78 - 8 = 148, so
    // they start at 51 and 129.
    total -= step > 0 ? step - row.back().width : kButtonGap;
    int left = (clientWidth - total) / 2;
    for (size_t i = 0; i < row.size(); ++i) {
        row[i].name = "but" + std::to_string(i + 1);
        row[i].left = left;
        left += step > 0 ? step : row[i].width + kButtonGap;
    }
}

int EnterResult(const std::vector<DialogButton>& row, int defaultButton) {
    int closing = 0, onlyClosing = -1;
    for (const DialogButton& button : row) {
        // Skipped before the comparison, so the extra button can be neither the default nor the
        // only closing button. Cancel and OK without a matching default count two, which gives -1.
        if (button.result == kExtraButtonResult) continue;
        if (button.result == defaultButton) return defaultButton;
        ++closing;
        onlyClosing = button.result;
    }
    return closing == 1 ? onlyClosing : -1;
}

int WidenForText(int widestLine, int baseWidth, int picturePanelWidth, int maxWidth) {
    const int textArea = baseWidth - picturePanelWidth - kRightMargin;
    if (widestLine <= textArea) return baseWidth;
    // With base 250, picture panel 60 and limit 500, a 300 pixel line gives 370 and a 600 pixel
    // line stops at 500. The outer max keeps the base width when a narrow screen makes the limit
    // smaller than it.
    return std::max(baseWidth, std::min(widestLine + picturePanelWidth + kRightMargin, maxWidth));
}

void FitToScreen(MessageGeometry& geometry, ScreenSize screen) {
    if (geometry.clientHeight <= screen.height - 40) return;
    geometry.clientHeight = screen.height - 40;
    geometry.scrollBar = true;
    geometry.clientWidth += kScrollBarExtraWidth;
}

int ButtonWidth(std::string_view caption) {
    const int length = static_cast<int>(CodePoints(caption));
    // The ampersand of a caption counts as a character too: 12 characters give 70 + 6 * 2 = 82.
    return 70 + 6 * std::max(0, length - 10);
}

std::vector<DialogButton> MessageButtons(int buttons, const DialogOptions& options, char lang,
                                         int clientWidth) {
    std::vector<DialogButton> row;
    const auto add = [&row](int result, std::string caption) {
        const int width = ButtonWidth(caption);
        row.push_back({result, std::move(caption), {}, 0, width});
    };
    if (options.extraAction) add(kExtraButtonResult, options.extraCaption);
    if (buttons & mbCancel) add(mrCancel, CaptionOr(options.cancelCaption, kCancelCaption, lang));
    if (buttons & mbNo) add(mrNo, CaptionOr(options.noCaption, kNoCaption, lang));
    if (buttons & mbYes) add(mrYes, CaptionOr(options.yesCaption, kYesCaption, lang));
    if (buttons & mbOK) add(mrOk, CaptionOr(options.okCaption, kOkCaption, lang));
    if (!row.empty()) PlaceInRow(row, clientWidth, 0);
    return row;
}

std::vector<std::string> MessageLines(std::string_view text, size_t minLines, std::string_view lineBreak) {
    std::vector<std::string> lines;
    text = Trim(text);
    for (size_t start = 0;;) {
        const size_t end = text.find(lineBreak, start);
        lines.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + lineBreak.size();
    }
    // Even an empty text has produced one line by now. "a" and "b" with a minimum of 3 become "",
    // "a", "b", so a short text sits at the bottom of its area.
    if (lines.size() < minLines) lines.insert(lines.begin(), minLines - lines.size(), std::string());
    return lines;
}

MessageGeometry LayoutMessage(const TextMeasure& text, bool picture, bool askAgain, ScreenSize screen) {
    MessageGeometry geometry;
    geometry.picturePanelWidth = picture ? kPicturePanelWidth : kNoPicturePanelWidth;
    geometry.clientWidth = ClientWidthFor(text.widestLine, geometry.picturePanelWidth, screen);
    const int lineHeight = std::max(text.lineHeight, kMinLineHeight);
    geometry.clientHeight = (text.lineCount + 1) * lineHeight + 35;
    FitToScreen(geometry, screen);
    // Added after the fit to the screen, so these 20 pixels are never cut; they are the difference
    // between the two bottom panel heights, 50 and 30.
    if (askAgain) {
        geometry.clientHeight += 20;
        geometry.bottomPanelHeight = kAskAgainBottomPanelHeight;
    }
    return geometry;
}

SelectionGeometry LayoutSelection(const TextMeasure& text, int itemCount, ScreenSize screen) {
    SelectionGeometry geometry;
    geometry.clientWidth = ClientWidthFor(text.widestLine, kPicturePanelWidth, screen);
    const int rowHeight = std::max(text.lineHeight, kMinLineHeight) + 1;
    geometry.textHeight = text.lineCount * rowHeight + 2;
    // Room for three rows is kept even for a shorter list: with 16 pixel lines a row is 17, and
    // one item still gets 3 * 17 + 2 = 53.
    geometry.listHeight = std::max(itemCount, 3) * rowHeight + 2;
    geometry.clientHeight = std::min(geometry.textHeight + 35 + geometry.listHeight, kSelectionMaxHeight);
    return geometry;
}

std::vector<DialogButton> SelectionButtons(char lang, int clientWidth) {
    std::vector<DialogButton> row{{mrCancel, std::string(kCancelCaption.In(lang)), {}, 0, 70},
                                  {mrOk, std::string(kLoadCaption.In(lang)), {}, 0, 70}};
    PlaceInRow(row, clientWidth, kSelectionButtonStep);
    return row;
}

ProgressGeometry LayoutProgress(int lineCount, bool extraButton) {
    // Without the extra button the bottom panel holds no button and the line count plays no part
    // in the height.
    if (!extraButton) return {kDialogClientWidth, 75, 20};
    return {kDialogClientWidth, lineCount < 3 ? 90 : 105, kBottomPanelHeight};
}

std::string SelectionItemText(std::string_view entryLine) {
    std::string text = GetField(entryLine, ";", "\"", 2);
    return text.empty() ? GetField(entryLine, ";", "\"", 0) : text;
}

}  // namespace tramel
