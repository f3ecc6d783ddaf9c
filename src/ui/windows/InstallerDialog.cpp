#include "ui/windows/InstallerDialog.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "ui/Texts.h"
#include "ui/windows/DialogText.h"

// Resources of a static library must be registered by name, outside any namespace.
static void InitInstallerPictures() {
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

ScreenSize Screen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {1024, 768};
    const QRect area = screen->availableGeometry();
    return {area.width(), area.height()};
}

}  // namespace

InstallerDialog::InstallerDialog(QWidget* parent) : QDialog(parent) {
    InitInstallerPictures();
    setObjectName("form2");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    topPanel_ = Panel(this, "TopPanel");
    topTopPanel_ = Panel(topPanel_, "TopTopPanel");
    picPanel_ = Panel(topPanel_, "PicPanel");
    image_ = new QLabel(picPanel_);
    image_->setObjectName("Image1");
    image_->setAlignment(Qt::AlignCenter);
    rightPanel_ = Panel(topPanel_, "rightPanel");
    memoPanel_ = Panel(topPanel_, "MemoPanel");

    memo_ = new QPlainTextEdit(memoPanel_);
    memo_->setObjectName("Memo1");
    memo_->setReadOnly(true);
    memo_->setFrameShape(QFrame::NoFrame);
    memo_->setFocusPolicy(Qt::NoFocus);
    memo_->setBackgroundRole(QPalette::Window);
    memo_->viewport()->setAutoFillBackground(false);
    memo_->document()->setDocumentMargin(0);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    progressBar_ = new QProgressBar(memoPanel_);
    progressBar_->setObjectName("ProgressBar1");
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(false);
    progressBar_->hide();

    testLabel_ = new QLabel(this);
    testLabel_->setObjectName("TestLabel");
    testLabel_->setFont(memo_->font());
    testLabel_->hide();

    bottomPanel_ = Panel(this, "BottomPanel");
    Arrange(kInstallerClientWidth, kInstallerClientHeight, kPicturePanelWidth, false);
}

void InstallerDialog::FreeButtons() {
    for (QPushButton* button : buttons_) delete button;
    buttons_.clear();
}

void InstallerDialog::SetPicture(std::string_view name) {
    if (name.empty()) return image_->clear();
    image_->setPixmap(QIcon(":/pictures/" + Q(name) + ".png").pixmap(kPictureSize, kPictureSize));
}

void InstallerDialog::Arrange(int clientWidth, int clientHeight, int picturePanelWidth, bool progress) {
    setFixedSize(clientWidth, clientHeight);
    const int topHeight = clientHeight - kBottomPanelHeight;
    const int textHeight = topHeight - kTopMargin;
    const int memoWidth = clientWidth - picturePanelWidth - kRightMargin;
    topPanel_->setGeometry(0, 0, clientWidth, topHeight);
    topTopPanel_->setGeometry(0, 0, clientWidth, kTopMargin);
    picPanel_->setGeometry(0, kTopMargin, picturePanelWidth, textHeight);
    image_->setGeometry(0, 0, picturePanelWidth, std::min(textHeight, kPictureSize + 20));
    rightPanel_->setGeometry(clientWidth - kRightMargin, kTopMargin, kRightMargin, textHeight);
    memoPanel_->setGeometry(picturePanelWidth, kTopMargin, memoWidth, textHeight);
    const int barHeight = progress ? kProgressBarHeight : 0;
    memo_->setGeometry(0, 0, memoWidth, textHeight - barHeight);
    progressBar_->setGeometry(0, textHeight - kProgressBarHeight, memoWidth, kProgressBarHeight);
    progressBar_->setVisible(progress);
    bottomPanel_->setGeometry(0, topHeight, clientWidth, kBottomPanelHeight);
}

void InstallerDialog::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void InstallerDialog::BuildMessage(const std::string& text, InstallerKind kind, char lang, int buttons) {
    hide();  // a progress window still open gives way to the message
    FreeButtons();
    setWindowTitle(Q(kInstallerKindCaptions[static_cast<int>(kind)].In(lang)));
    const std::string_view picture = InstallerPicture(kind);
    SetPicture(picture);

    const TextMeasure measure = ShowLines(memo_, testLabel_->font(), InstallerLines(text));
    const MessageGeometry geometry = LayoutInstallerMessage(measure, !picture.empty(), Screen());
    memo_->setVerticalScrollBarPolicy(geometry.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int textArea = geometry.clientWidth - geometry.picturePanelWidth - kRightMargin;
    memo_->setLineWrapMode(measure.widestLine <= textArea ? QPlainTextEdit::NoWrap
                                                          : QPlainTextEdit::WidgetWidth);
    Arrange(geometry.clientWidth, geometry.clientHeight, geometry.picturePanelWidth, false);

    for (const DialogButton& spec : InstallerButtons(buttons, yesCaption_, lang, geometry.clientWidth)) {
        auto* button = new QPushButton(Q(spec.caption), bottomPanel_);
        button->setObjectName(Q(spec.name));
        button->setGeometry(spec.left, kButtonTop, spec.width, kButtonHeight);
        connect(button, &QPushButton::clicked, this, [this, result = spec.result] { done(result); });
        button->show();
        buttons_.push_back(button);
    }
    CentreOnScreen();
}

int InstallerDialog::MessageDialog(const std::string& text, InstallerKind kind, char lang, int buttons) {
    BuildMessage(text, kind, lang, buttons);
    const int result = exec();
    FreeButtons();
    memo_->clear();
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return result;
}

void InstallerDialog::ShowProgress(const std::string& text, int position, char lang) {
    hide();
    FreeButtons();
    setWindowTitle(Q(kInstallerProgressCaption.In(lang)));
    SetPicture(kInstallerProgressPicture);
    ShowLines(memo_, testLabel_->font(), InstallerLines(text, kInstallerProgressLines));
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Arrange(kInstallerClientWidth, kInstallerClientHeight, kPicturePanelWidth, true);
    SetProgress(position);
    CentreOnScreen();
    show();
}

void InstallerDialog::SetProgress(int position) {
    progressBar_->setValue(std::clamp(position, 0, 100));
}

void InstallerDialog::CloseProgress() {
    hide();
    FreeButtons();
    memo_->clear();
    Arrange(kInstallerClientWidth, kInstallerClientHeight, kPicturePanelWidth, false);
}

void InstallerDialog::reject() {
    done(mrCancel);
}

void InstallerDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return event->accept();
    QDialog::keyPressEvent(event);
}

}  // namespace tramel
