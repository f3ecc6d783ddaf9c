/*
 * Builds and lays out the common skeleton of a dialog: a top area with picture, text and margins,
 * and a bottom panel for buttons. Build creates the widgets, Arrange gives the panels their
 * geometry, and ShowText fills the memo and returns the measure that FitMessageText uses to choose
 * wrapping. Measuring goes through the font of a hidden label. The frame holds plain pointers,
 * while the widgets belong to their Qt parents and so finally to the dialog; a frame must not be
 * used after its dialog is gone. ClearMessage removes the buttons and text of one message before
 * the next.
 */
#include "ui/windows/DialogFrame.h"

#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "ui/windows/DialogText.h"

// Resources of a static library must be registered by name, outside any namespace.
static void InitPictures() {
    Q_INIT_RESOURCE(Pictures);
}

namespace tramel {

namespace {

constexpr int kPictureSize = 32;

QWidget* Panel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

// Read-only text that looks like part of the window rather than an edit field.
QPlainTextEdit* Memo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    // Without focus the memo stays out of the tab order, leaving the keyboard to the buttons.
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setBackgroundRole(QPalette::Window);
    // The viewport normally paints its own base colour; with that off, the window's background
    // shows through.
    memo->viewport()->setAutoFillBackground(false);
    // A document has a margin by default, which would make the usable line width smaller than the
    // memo's.
    memo->document()->setDocumentMargin(0);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return memo;
}

}  // namespace

// Only creates the widgets; the panels have no useful geometry until Arrange has run.
DialogFrame DialogFrame::Build(QDialog* dialog, const char* textPanelName) {
    InitPictures();
    DialogFrame frame;
    frame.dialog = dialog;
    frame.topPanel = Panel(dialog, "TopPanel");
    frame.topTopPanel = Panel(frame.topPanel, "TopTopPanel");
    frame.picPanel = Panel(frame.topPanel, "PicPanel");
    frame.image = new QLabel(frame.picPanel);
    frame.image->setObjectName("Image1");
    frame.image->setAlignment(Qt::AlignCenter);
    frame.rightPanel = Panel(frame.topPanel, "rightPanel");
    frame.textPanel = Panel(frame.topPanel, textPanelName);
    frame.memo = Memo(frame.textPanel);

    frame.progressBar = new QProgressBar(frame.textPanel);
    frame.progressBar->setObjectName("ProgressBar1");
    frame.progressBar->setRange(0, 100);
    frame.progressBar->setTextVisible(false);
    frame.progressBar->hide();

    // Never shown: it carries the font the text is measured in.
    frame.testLabel = new QLabel(dialog);
    frame.testLabel->setObjectName("TestLabel");
    // The font is copied once, so a later change to the memo's font has to be repeated on this
    // label or the measured widths no longer match.
    frame.testLabel->setFont(frame.memo->font());
    frame.testLabel->hide();

    frame.bottomPanel = Panel(dialog, "BottomPanel");
    return frame;
}

// Splits the fixed client area and returns the size of the text panel. For 400 by 150 with a
// picture panel of 60 and a bottom panel of 40, the top part is 110 high, and the text gets 340
// less kRightMargin by 110 less kTopMargin. The memo and the progress bar are not placed here; the
// caller can do that from the returned size.
QSize DialogFrame::Arrange(int clientWidth, int clientHeight, int picturePanelWidth, int bottomPanelHeight) {
    dialog->setFixedSize(clientWidth, clientHeight);
    const int topHeight = clientHeight - bottomPanelHeight;
    const int textHeight = topHeight - kTopMargin;
    const int textWidth = clientWidth - picturePanelWidth - kRightMargin;
    topPanel->setGeometry(0, 0, clientWidth, topHeight);
    topTopPanel->setGeometry(0, 0, clientWidth, kTopMargin);
    picPanel->setGeometry(0, kTopMargin, picturePanelWidth, textHeight);
    // The label is at most 52 high, which keeps the centred picture near the top beside a long
    // text. A text height of 200 gives 52, one of 40 gives 40.
    image->setGeometry(0, 0, picturePanelWidth, std::min(textHeight, kPictureSize + 20));
    rightPanel->setGeometry(clientWidth - kRightMargin, kTopMargin, kRightMargin, textHeight);
    textPanel->setGeometry(picturePanelWidth, kTopMargin, textWidth, textHeight);
    bottomPanel->setGeometry(0, topHeight, clientWidth, bottomPanelHeight);
    return {textWidth, textHeight};
}

void DialogFrame::SetPicture(std::string_view name) {
    if (name.empty()) return image->clear();
    image->setPixmap(QIcon(":/pictures/" + Q(name) + ".png").pixmap(kPictureSize, kPictureSize));
}

TextMeasure DialogFrame::ShowText(const std::vector<std::string>& lines) {
    return ShowLines(memo, testLabel->font(), lines);
}

int DialogFrame::WrappedLines(const std::vector<std::string>& lines, const MessageGeometry& geometry) const {
    int textArea = geometry.clientWidth - geometry.picturePanelWidth - kRightMargin;
    // A scroll bar takes width from the text, so lines wrap earlier and the count can rise.
    if (geometry.scrollBar) textArea -= kScrollBarExtraWidth;
    return WrappedLinesIn(lines, textArea);
}

int DialogFrame::WrappedLinesIn(const std::vector<std::string>& lines, int textArea) const {
    return WrappedLineCount(memo, testLabel->font(), lines, textArea);
}

void DialogFrame::FitMessageText(const TextMeasure& measure, const MessageGeometry& geometry) {
    // The bar is forced on or off, never left to appear as needed, so the text width does not
    // change with the content.
    memo->setVerticalScrollBarPolicy(geometry.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    WrapBeyond(measure, geometry.clientWidth - geometry.picturePanelWidth - kRightMargin);
}

void DialogFrame::WrapBeyond(const TextMeasure& measure, int textArea) {
    // A line exactly as wide as the area still fits: with an area of 300, a widest line of 300 is
    // not wrapped and one of 301 is.
    memo->setLineWrapMode(measure.widestLine <= textArea ? QPlainTextEdit::NoWrap
                                                         : QPlainTextEdit::WidgetWidth);
}

void DialogFrame::SetProgress(int position) {
    // QProgressBar ignores values outside its range, so an unclamped 120 would leave the old
    // position showing instead of a full bar.
    progressBar->setValue(std::clamp(position, 0, 100));
}

QPushButton* DialogFrame::AddButton(const DialogButton& spec) {
    auto* button = new QPushButton(Q(spec.caption), bottomPanel);
    button->setObjectName(Q(spec.name));
    button->setGeometry(spec.left, kButtonTop, spec.width, kButtonHeight);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    button->show();
    buttons.push_back(button);
    return button;
}

// Deleting a button also detaches it from bottomPanel. The vector must be emptied afterwards, or
// the next call would delete the same pointers again.
void DialogFrame::FreeButtons() {
    for (QPushButton* button : buttons) delete button;
    buttons.clear();
}

// The picture and the progress bar keep their state; only buttons, text and scroll bar are reset.
void DialogFrame::ClearMessage() {
    FreeButtons();
    memo->clear();
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Uses the dialog's current size, so it belongs after Arrange. A 400 wide dialog in a 1920 wide
// area starting at 0 lands at x 760; without a screen it stays where it is.
void DialogFrame::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    dialog->move(area.x() + (area.width() - dialog->width()) / 2,
                 area.y() + (area.height() - dialog->height()) / 2);
}

ScreenSize ScreenWorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, callers still get a usable, non-zero size to lay out against.
    if (!screen) return {1024, 768};
    const QRect area = screen->availableGeometry();
    return {area.width(), area.height()};
}

}  // namespace tramel
