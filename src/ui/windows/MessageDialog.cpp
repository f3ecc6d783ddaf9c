/*
 * Runs one reusable dialog window as a modal message, a modal check list or a non-modal progress
 * display. Each builder withdraws a visible window, frees the old buttons and sets the mode; it
 * then measures the text, passes the computed geometry to Arrange and adds its buttons. A click
 * ends the dialog with the button's result, except on the extra button, which runs an action
 * instead. showEvent then picks the default button, and hideEvent drops the action and link that
 * belonged to that one dialog.
 */
#include "ui/windows/MessageDialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <string_view>

#include "ui/Texts.h"
#include "ui/windows/DialogText.h"

namespace tramel {

namespace {

// By message kind; the last kind shows no picture.
constexpr std::string_view kKindPictures[] = {"warning", "error", "information", "confirmation", ""};
constexpr int kAskAgainTop = kButtonTop + kButtonHeight + 4;

}  // namespace

Tform2::Tform2(QWidget* parent) : QDialog(parent) {
    setObjectName("form2");
    // These hints leave a title bar without a close button, so a question ends through its own
    // buttons or Escape, and the progress window through CloseProgress.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    frame_ = DialogFrame::Build(this, "MemoListPanel");

    checkList_ = new QListWidget(frame_.textPanel);
    checkList_->setObjectName("CheckListBox");
    checkList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    checkList_->installEventFilter(this);
    checkList_->hide();
    // Each selected row flips from its own state, so a mixed selection stays mixed: checked and
    // unchecked rows trade places.
    connect(checkList_, &QListWidget::itemDoubleClicked, this, [this] {
        for (QListWidgetItem* item : checkList_->selectedItems())
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    askAgainBox_ = new QCheckBox(frame_.bottomPanel);
    askAgainBox_->setObjectName("CheckBox");
    askAgainBox_->hide();
}

// Hiding fires hideEvent, which clears the extra action and the link. The builders therefore call
// this first and store the new options afterwards; the other order would wipe them.
void Tform2::CloseVisibleWindow() {
    if (!isVisible()) return;
    Withdraw();
    extraAction_ = nullptr;
}

// The one dialog window serves one dialog after another, often at once (the progress of a load, then
// its error). A window shown again before the window manager has taken in its hiding can stay unmapped
// for good, and the program would wait on a message nobody sees; a window that the window manager has
// never seen cannot meet that, so every showing gets a new native window.
void Tform2::Withdraw() {
    hide();
    destroy();
}

void Tform2::AddButtons(const std::vector<DialogButton>& row) {
    for (const DialogButton& spec : row) {
        QPushButton* button = frame_.AddButton(spec);
        // The result is kept twice: the property lets showEvent find the default button, the
        // captured copy serves the click.
        button->setProperty("result", spec.result);
        const int result = spec.result;
        connect(button, &QPushButton::clicked, this, [this, result] {
            if (result != kExtraButtonResult) return done(result);
            // The action may open or close dialogs itself: run a copy.
            if (std::function<void()> action = extraAction_) action();
        });
    }
}

// The modes share the frame's panels and differ in how the text panel is split. mode_ must be set
// beforehand, and in selection mode selectionTextHeight_ too.
void Tform2::Arrange(int clientWidth, int clientHeight, int picturePanelWidth, int bottomPanelHeight) {
    const QSize textPanel = frame_.Arrange(clientWidth, clientHeight, picturePanelWidth, bottomPanelHeight);
    const int memoWidth = textPanel.width();
    const int memoHeight = textPanel.height();
    askAgainBox_->setGeometry(picturePanelWidth, kAskAgainTop, memoWidth, kButtonHeight - 2);
    switch (mode_) {
        case Mode::Message:
            frame_.memo->setGeometry(0, 0, memoWidth, memoHeight);
            break;
        case Mode::Selection:
            frame_.memo->setGeometry(0, 0, memoWidth, selectionTextHeight_);
            checkList_->setGeometry(0, selectionTextHeight_, memoWidth, memoHeight - selectionTextHeight_);
            break;
        case Mode::Progress:
            frame_.memo->setGeometry(0, 0, memoWidth, memoHeight - kProgressBarHeight);
            frame_.progressBar->setGeometry(0, memoHeight - kProgressBarHeight, memoWidth,
                                            kProgressBarHeight);
            break;
    }
}

void Tform2::BuildMessage(const std::string& text, MsgKind kind, char lang, int buttons,
                          const DialogOptions& options) {
    CloseVisibleWindow();
    frame_.FreeButtons();
    mode_ = Mode::Message;
    extraAction_ = options.extraAction;
    link_ = options.link;
    defaultButton_ = options.defaultButton;
    frame_.progressBar->hide();
    checkList_->hide();
    frame_.memo->show();
    askAgainBox_->setVisible(options.askAgain);
    askAgainBox_->setChecked(true);
    askAgainBox_->setText(Q(options.askAgainCaption.empty() ? std::string(kAskAgainCaption.In(lang))
                                                            : options.askAgainCaption));

    // The kind indexes both the caption and the picture table, so the order of both must follow
    // the enum's values.
    const int kindIndex = static_cast<int>(kind);
    setWindowTitle(
        Q(options.title.empty() ? kKindCaptions[kindIndex].In(lang) : std::string_view(options.title)));
    const std::string_view picture = options.programPicture ? "tramel" : kKindPictures[kindIndex];
    frame_.SetPicture(picture);

    const std::vector<std::string> lines = MessageLines(text);
    TextMeasure measure = frame_.ShowText(lines);
    // The first pass gives the geometry to wrap in, the second the final size. A single line that
    // wraps into three is laid out first as one line, then as three.
    MessageGeometry geometry = LayoutMessage(measure, !picture.empty(), options.askAgain, ScreenWorkArea());
    // A line longer than the widest window wraps: the height counts the lines shown, not the lines given.
    measure.lineCount = frame_.WrappedLines(lines, geometry);
    geometry = LayoutMessage(measure, !picture.empty(), options.askAgain, ScreenWorkArea());
    frame_.FitMessageText(measure, geometry);
    Arrange(geometry.clientWidth, geometry.clientHeight, geometry.picturePanelWidth,
            geometry.bottomPanelHeight);
    AddButtons(MessageButtons(buttons, options, lang, geometry.clientWidth));
    frame_.CentreOnScreen();
    // Qt hides a window whose flags change, so this is done before the window is shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, windowOnTop_);
}

int Tform2::MessageDialog(const std::string& text, MsgKind kind, char lang, int buttons,
                          const DialogOptions& options) {
    BuildMessage(text, kind, lang, buttons, options);
    const int result = exec();
    // Closing hides the box but keeps its tick, so it can still be read here. A dialog without the
    // box leaves the earlier answer standing.
    askAgainResult_ = options.askAgain ? askAgainBox_->isChecked() : askAgainResult_;
    FinishMessage();
    return result;
}

void Tform2::FinishMessage() {
    Withdraw();
    frame_.ClearMessage();
    askAgainBox_->hide();
}

void Tform2::BuildSelection(const std::vector<std::string>& items, const std::string& text, char lang) {
    CloseVisibleWindow();
    frame_.FreeButtons();
    mode_ = Mode::Selection;
    defaultButton_ = mrOk;
    // Kept in the same order as the rows: a row shows a display form of its item, while
    // CheckedItems uses the row number to return the original string.
    selectionItems_ = items;
    frame_.progressBar->hide();
    askAgainBox_->hide();
    setWindowTitle(Q(kSelectionCaption.In(lang)));
    frame_.SetPicture("confirmation");

    const std::vector<std::string> lines = MessageLines(text, 1);
    TextMeasure measure = frame_.ShowText(lines);
    checkList_->clear();
    for (const std::string& item : items) {
        auto* row = new QListWidgetItem(Q(SelectionItemText(item)), checkList_);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Checked);
    }
    checkList_->show();
    const int itemCount = static_cast<int>(items.size());
    SelectionGeometry geometry = LayoutSelection(measure, itemCount, ScreenWorkArea());
    // A line longer than the widest window wraps: the text area counts the lines shown, so that none
    // is hidden under the list.
    const int textArea = geometry.clientWidth - kPicturePanelWidth - kRightMargin;
    measure.lineCount = frame_.WrappedLinesIn(lines, textArea);
    frame_.WrapBeyond(measure, textArea);
    geometry = LayoutSelection(measure, itemCount, ScreenWorkArea());
    // Arrange divides the text panel at this height, so it is stored after the second layout and
    // before that call.
    selectionTextHeight_ = geometry.textHeight;
    Arrange(geometry.clientWidth, geometry.clientHeight, kPicturePanelWidth, kBottomPanelHeight);
    AddButtons(SelectionButtons(lang, geometry.clientWidth));
    frame_.CentreOnScreen();
    setWindowFlag(Qt::WindowStaysOnTopHint, windowOnTop_);
}

std::vector<std::string> Tform2::CheckedItems() const {
    std::vector<std::string> checked;
    for (int row = 0; row < checkList_->count(); ++row)
        if (checkList_->item(row)->checkState() == Qt::Checked) checked.push_back(selectionItems_[row]);
    return checked;
}

// An empty result can mean no items, Cancel, or OK with nothing checked; the caller cannot tell
// these apart.
std::vector<std::string> Tform2::SelectionDialog(const std::vector<std::string>& items,
                                                 const std::string& text, char lang) {
    if (items.empty()) return {};
    BuildSelection(items, text, lang);
    const bool load = exec() == mrOk;
    std::vector<std::string> chosen = load ? CheckedItems() : std::vector<std::string>{};
    FinishMessage();
    checkList_->clear();
    checkList_->hide();
    selectionItems_.clear();
    mode_ = Mode::Message;
    return chosen;
}

// Returns at once and leaves the window open; SetProgress moves the bar and CloseProgress ends it.
// Another call while the window shows hides it and builds it afresh.
void Tform2::ShowProgress(const std::string& text, int position, char lang, const DialogOptions& options) {
    CloseVisibleWindow();
    frame_.FreeButtons();
    mode_ = Mode::Progress;
    extraAction_ = options.extraAction;
    defaultButton_ = -1;
    checkList_->hide();
    askAgainBox_->hide();
    frame_.memo->show();
    setWindowTitle(Q(options.title.empty() ? kProgressCaption.In(lang) : std::string_view(options.title)));
    frame_.SetPicture("tramel");

    const TextMeasure measure = frame_.ShowText(MessageLines(text));
    const ProgressGeometry geometry = LayoutProgress(measure.lineCount, static_cast<bool>(extraAction_));
    frame_.SetProgress(position);
    frame_.progressBar->show();
    Arrange(geometry.clientWidth, geometry.clientHeight, kPicturePanelWidth, geometry.bottomPanelHeight);
    if (extraAction_) {
        const int width = ButtonWidth(options.extraCaption);
        // The button is centred: with a client width of 400 and a button width of 100, its left
        // edge is at (400 - 100) / 2 = 150.
        AddButtons(
            {{kExtraButtonResult, options.extraCaption, "but1", (geometry.clientWidth - width) / 2, width}});
    }
    frame_.CentreOnScreen();
    setWindowFlag(Qt::WindowStaysOnTopHint, windowOnTop_);
    show();
}

void Tform2::SetProgress(int position) {
    frame_.SetProgress(position);
}

void Tform2::CloseProgress() {
    Withdraw();
    frame_.FreeButtons();
    frame_.memo->clear();
    frame_.progressBar->hide();
    setWindowTitle(QString());
    // Message mode is restored before Arrange, so that the memo gets the whole text panel and no
    // room is kept for the hidden bar. It also lets Escape answer again.
    mode_ = Mode::Message;
    Arrange(width(), 105, kPicturePanelWidth, kBottomPanelHeight);
}

void Tform2::reject() {
    // Escape answers Cancel; the progress window ignores it.
    if (mode_ != Mode::Progress) done(mrCancel);
}

// The default button is chosen at showing, once the builder has added the row. If no button
// carries the chosen result, none becomes the default or takes the focus.
void Tform2::showEvent(QShowEvent* event) {
    std::vector<DialogButton> row;
    for (QPushButton* button : frame_.buttons)
        row.push_back({button->property("result").toInt(), {}, {}, 0, 0});
    const int enter = EnterResult(row, defaultButton_);
    for (QPushButton* button : frame_.buttons) {
        // Only the default button answers Enter, wherever the focus is.
        const bool isDefault = button->property("result").toInt() == enter;
        button->setAutoDefault(false);
        button->setDefault(isDefault);
        if (isDefault) button->setFocus();
    }
    // The requested default serves one showing; the next dialog has to set its own.
    defaultButton_ = -1;
    QDialog::showEvent(event);
}

void Tform2::hideEvent(QHideEvent* event) {
    // Whatever closed the window, the one-shot parts of the last dialog end with it.
    extraAction_ = nullptr;
    // exec() returns after the window is hidden, so Link() is already empty by then; the extra
    // action has to read it while the dialog shows.
    link_.clear();
    askAgainBox_->hide();
    QDialog::hideEvent(event);
}

// Enter pressed in the check list is swallowed, so it does not reach the dialog and press OK.
// Other keys, such as Space for a tick, pass through.
bool Tform2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == checkList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tramel
