#include "ui/windows/MessageDialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "ui/Texts.h"
#include "ui/windows/DialogText.h"

// Resources of a static library must be registered by name, outside any namespace.
static void InitPictures() {
    Q_INIT_RESOURCE(Pictures);
}

namespace tramel {

namespace {

constexpr const char* kKindPictures[] = {"warning", "error", "information", "confirmation", nullptr};
constexpr int kPictureSize = 32;
constexpr int kAskAgainTop = kButtonTop + kButtonHeight + 4;

QWidget* Panel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

}  // namespace

Tform2::Tform2(QWidget* parent) : QDialog(parent) {
    InitPictures();
    setObjectName("form2");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    topPanel_ = Panel(this, "TopPanel");
    topTopPanel_ = Panel(topPanel_, "TopTopPanel");
    picPanel_ = Panel(topPanel_, "PicPanel");
    image_ = new QLabel(picPanel_);
    image_->setObjectName("Image1");
    image_->setAlignment(Qt::AlignCenter);
    rightPanel_ = Panel(topPanel_, "rightPanel");
    memoListPanel_ = Panel(topPanel_, "MemoListPanel");

    memo_ = new QPlainTextEdit(memoListPanel_);
    memo_->setObjectName("Memo1");
    memo_->setReadOnly(true);
    memo_->setFrameShape(QFrame::NoFrame);
    memo_->setFocusPolicy(Qt::NoFocus);
    memo_->setBackgroundRole(QPalette::Window);
    memo_->viewport()->setAutoFillBackground(false);
    memo_->document()->setDocumentMargin(0);
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    checkList_ = new QListWidget(memoListPanel_);
    checkList_->setObjectName("CheckListBox");
    checkList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    checkList_->installEventFilter(this);
    checkList_->hide();
    connect(checkList_, &QListWidget::itemDoubleClicked, this, [this] {
        for (QListWidgetItem* item : checkList_->selectedItems())
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    progressBar_ = new QProgressBar(memoListPanel_);
    progressBar_->setObjectName("ProgressBar1");
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(false);
    progressBar_->hide();

    testLabel_ = new QLabel(this);
    testLabel_->setObjectName("TestLabel");
    testLabel_->setFont(memo_->font());
    testLabel_->hide();

    bottomPanel_ = Panel(this, "BottomPanel");
    askAgainBox_ = new QCheckBox(bottomPanel_);
    askAgainBox_->setObjectName("CheckBox");
    askAgainBox_->hide();
}

ScreenSize Tform2::Screen() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {1024, 768};
    const QRect area = screen->availableGeometry();
    return {area.width(), area.height()};
}

void Tform2::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void Tform2::CloseVisibleWindow() {
    if (!isVisible()) return;
    hide();
    extraAction_ = nullptr;
}

void Tform2::FreeButtons() {
    for (QPushButton* button : buttons_) delete button;
    buttons_.clear();
}

void Tform2::AddButtons(const std::vector<DialogButton>& row) {
    for (const DialogButton& spec : row) {
        auto* button = new QPushButton(Q(spec.caption), bottomPanel_);
        button->setObjectName(Q(spec.name));
        button->setGeometry(spec.left, kButtonTop, spec.width, kButtonHeight);
        button->setProperty("result", spec.result);
        const int result = spec.result;
        connect(button, &QPushButton::clicked, this, [this, result] {
            if (result != kExtraButtonResult) return done(result);
            // The action may open or close dialogs itself: run a copy.
            if (std::function<void()> action = extraAction_) action();
        });
        button->show();
        buttons_.push_back(button);
    }
}

void Tform2::SetPicture(const char* name) {
    if (!name) return image_->clear();
    image_->setPixmap(QIcon(QString(":/pictures/%1.png").arg(name)).pixmap(kPictureSize, kPictureSize));
}

TextMeasure Tform2::ShowText(const std::vector<std::string>& lines) {
    return ShowLines(memo_, testLabel_->font(), lines);
}

void Tform2::Arrange(int clientWidth, int clientHeight, int picturePanelWidth, int bottomPanelHeight) {
    setFixedSize(clientWidth, clientHeight);
    const int topHeight = clientHeight - bottomPanelHeight;
    topPanel_->setGeometry(0, 0, clientWidth, topHeight);
    topTopPanel_->setGeometry(0, 0, clientWidth, kTopMargin);
    picPanel_->setGeometry(0, kTopMargin, picturePanelWidth, topHeight - kTopMargin);
    image_->setGeometry(0, 0, picturePanelWidth, std::min(topHeight - kTopMargin, kPictureSize + 20));
    rightPanel_->setGeometry(clientWidth - kRightMargin, kTopMargin, kRightMargin, topHeight - kTopMargin);
    const int memoWidth = clientWidth - picturePanelWidth - kRightMargin;
    const int memoHeight = topHeight - kTopMargin;
    memoListPanel_->setGeometry(picturePanelWidth, kTopMargin, memoWidth, memoHeight);
    bottomPanel_->setGeometry(0, topHeight, clientWidth, bottomPanelHeight);
    askAgainBox_->setGeometry(picturePanelWidth, kAskAgainTop, memoWidth, kButtonHeight - 2);
    switch (mode_) {
        case Mode::Message:
            memo_->setGeometry(0, 0, memoWidth, memoHeight);
            break;
        case Mode::Selection:
            memo_->setGeometry(0, 0, memoWidth, selectionTextHeight_);
            checkList_->setGeometry(0, selectionTextHeight_, memoWidth, memoHeight - selectionTextHeight_);
            break;
        case Mode::Progress:
            memo_->setGeometry(0, 0, memoWidth, memoHeight - kProgressBarHeight);
            progressBar_->setGeometry(0, memoHeight - kProgressBarHeight, memoWidth, kProgressBarHeight);
            break;
    }
}

void Tform2::BuildMessage(const std::string& text, MsgKind kind, char lang, int buttons,
                          const DialogOptions& options) {
    CloseVisibleWindow();
    FreeButtons();
    mode_ = Mode::Message;
    extraAction_ = options.extraAction;
    link_ = options.link;
    defaultButton_ = options.defaultButton;
    progressBar_->hide();
    checkList_->hide();
    memo_->show();
    askAgainBox_->setVisible(options.askAgain);
    askAgainBox_->setChecked(true);
    askAgainBox_->setText(Q(options.askAgainCaption.empty() ? std::string(kAskAgainCaption.In(lang))
                                                            : options.askAgainCaption));

    const int kindIndex = static_cast<int>(kind);
    setWindowTitle(
        Q(options.title.empty() ? kKindCaptions[kindIndex].In(lang) : std::string_view(options.title)));
    const char* picture = options.programPicture ? "tramel" : kKindPictures[kindIndex];
    SetPicture(picture);

    const TextMeasure measure = ShowText(MessageLines(text));
    const MessageGeometry geometry = LayoutMessage(measure, picture != nullptr, options.askAgain, Screen());
    memo_->setVerticalScrollBarPolicy(geometry.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Lines the window was widened for stay whole; only lines beyond the widest window wrap.
    const int textArea = geometry.clientWidth - geometry.picturePanelWidth - kRightMargin;
    memo_->setLineWrapMode(measure.widestLine <= textArea ? QPlainTextEdit::NoWrap
                                                          : QPlainTextEdit::WidgetWidth);
    Arrange(geometry.clientWidth, geometry.clientHeight, geometry.picturePanelWidth,
            geometry.bottomPanelHeight);
    AddButtons(MessageButtons(buttons, options, lang, geometry.clientWidth));
    CentreOnScreen();
    setWindowFlag(Qt::WindowStaysOnTopHint, windowOnTop_);
}

int Tform2::MessageDialog(const std::string& text, MsgKind kind, char lang, int buttons,
                          const DialogOptions& options) {
    BuildMessage(text, kind, lang, buttons, options);
    const int result = exec();
    askAgainResult_ = options.askAgain ? askAgainBox_->isChecked() : askAgainResult_;
    FinishMessage();
    return result;
}

void Tform2::FinishMessage() {
    FreeButtons();
    memo_->clear();
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    askAgainBox_->hide();
}

void Tform2::BuildSelection(const std::vector<std::string>& items, const std::string& text, char lang) {
    CloseVisibleWindow();
    FreeButtons();
    mode_ = Mode::Selection;
    defaultButton_ = mrOk;
    selectionItems_ = items;
    progressBar_->hide();
    askAgainBox_->hide();
    setWindowTitle(Q(kSelectionCaption.In(lang)));
    SetPicture("confirmation");

    const TextMeasure measure = ShowText(MessageLines(text, 1));
    checkList_->clear();
    for (const std::string& item : items) {
        auto* row = new QListWidgetItem(Q(SelectionItemText(item)), checkList_);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Checked);
    }
    checkList_->show();
    const SelectionGeometry geometry = LayoutSelection(measure, static_cast<int>(items.size()), Screen());
    selectionTextHeight_ = geometry.textHeight;
    Arrange(geometry.clientWidth, geometry.clientHeight, kPicturePanelWidth, kBottomPanelHeight);
    AddButtons(SelectionButtons(lang, geometry.clientWidth));
    CentreOnScreen();
    setWindowFlag(Qt::WindowStaysOnTopHint, windowOnTop_);
}

std::vector<std::string> Tform2::CheckedItems() const {
    std::vector<std::string> checked;
    for (int row = 0; row < checkList_->count(); ++row)
        if (checkList_->item(row)->checkState() == Qt::Checked) checked.push_back(selectionItems_[row]);
    return checked;
}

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

void Tform2::ShowProgress(const std::string& text, int position, char lang, const DialogOptions& options) {
    CloseVisibleWindow();
    FreeButtons();
    mode_ = Mode::Progress;
    extraAction_ = options.extraAction;
    defaultButton_ = -1;
    checkList_->hide();
    askAgainBox_->hide();
    memo_->show();
    setWindowTitle(Q(options.title.empty() ? kProgressCaption.In(lang) : std::string_view(options.title)));
    SetPicture("tramel");

    const TextMeasure measure = ShowText(MessageLines(text));
    const ProgressGeometry geometry = LayoutProgress(measure.lineCount, static_cast<bool>(extraAction_));
    progressBar_->setValue(std::clamp(position, 0, 100));
    progressBar_->show();
    Arrange(geometry.clientWidth, geometry.clientHeight, kPicturePanelWidth, geometry.bottomPanelHeight);
    if (extraAction_) {
        const int width = ButtonWidth(options.extraCaption);
        AddButtons(
            {{kExtraButtonResult, options.extraCaption, "but1", (geometry.clientWidth - width) / 2, width}});
    }
    CentreOnScreen();
    setWindowFlag(Qt::WindowStaysOnTopHint, windowOnTop_);
    show();
}

void Tform2::SetProgress(int position) {
    progressBar_->setValue(std::clamp(position, 0, 100));
}

void Tform2::CloseProgress() {
    hide();
    FreeButtons();
    memo_->clear();
    progressBar_->hide();
    setWindowTitle(QString());
    mode_ = Mode::Message;
    Arrange(width(), 105, kPicturePanelWidth, kBottomPanelHeight);
}

void Tform2::reject() {
    // Escape answers Cancel; the progress window ignores it.
    if (mode_ != Mode::Progress) done(mrCancel);
}

void Tform2::showEvent(QShowEvent* event) {
    for (QPushButton* button : buttons_) {
        const bool isDefault = button->property("result").toInt() == defaultButton_;
        button->setDefault(isDefault);
        if (isDefault) button->setFocus();
    }
    defaultButton_ = -1;
    QDialog::showEvent(event);
}

void Tform2::hideEvent(QHideEvent* event) {
    // Whatever closed the window, the one-shot parts of the last dialog end with it.
    extraAction_ = nullptr;
    link_.clear();
    askAgainBox_->hide();
    QDialog::hideEvent(event);
}

bool Tform2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == checkList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tramel
