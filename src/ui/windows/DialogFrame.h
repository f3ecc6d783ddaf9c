#pragma once
// The window frame the program's and the installer's dialog windows share: picture on the left, text
// (with a progress bar under it) on the right, a row of buttons at the bottom, centred on the screen.
#include <QSize>
#include <string>
#include <string_view>
#include <vector>

#include "ui/MessageLayout.h"

class QDialog;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace tramel {

struct DialogFrame {
    // Builds the frame's widgets into `dialog`; `textPanelName` names the panel that holds the memo and
    // the progress bar.
    static DialogFrame Build(QDialog* dialog, const char* textPanelName);

    // Sizes the window and lays out the frame; answers the size of the text panel, which the dialog
    // fills itself.
    QSize Arrange(int clientWidth, int clientHeight, int picturePanelWidth, int bottomPanelHeight);
    // Shows one of the program's pictures by name; an empty name shows none.
    void SetPicture(std::string_view name);
    // Puts the lines into the memo, measured in the font the layout assumes.
    TextMeasure ShowText(const std::vector<std::string>& lines);
    // The lines the memo shows for `lines` in the text area of `geometry`, long lines wrapped.
    // The number of lines `lines` take in a text area `textArea` pixels wide.
    int WrappedLinesIn(const std::vector<std::string>& lines, int textArea) const;
    int WrappedLines(const std::vector<std::string>& lines, const MessageGeometry& geometry) const;
    // Scroll bar and wrapping for a message laid out by `geometry`.
    // Lines the window was widened for stay whole; only lines wider than `textArea` wrap.
    void WrapBeyond(const TextMeasure& measure, int textArea);
    void FitMessageText(const TextMeasure& measure, const MessageGeometry& geometry);
    // The progress bar's position in percent, kept within 0..100.
    void SetProgress(int position);
    // A button in the bottom row, shown; the caller connects it.
    QPushButton* AddButton(const DialogButton& spec);
    void FreeButtons();
    // What a finished message leaves behind: its buttons and text go.
    void ClearMessage();
    void CentreOnScreen();

    QDialog* dialog = nullptr;
    QWidget* topPanel = nullptr;
    QWidget* topTopPanel = nullptr;
    QWidget* picPanel = nullptr;
    QLabel* image = nullptr;
    QWidget* rightPanel = nullptr;
    QWidget* textPanel = nullptr;
    QPlainTextEdit* memo = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* testLabel = nullptr;
    QWidget* bottomPanel = nullptr;
    std::vector<QPushButton*> buttons;
};

// The size of the primary screen's work area, or 1024x768 without a screen.
ScreenSize ScreenWorkArea();

}  // namespace tramel
