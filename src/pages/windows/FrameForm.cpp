/*
 * Runs the modal choice of a frame and answers with a text: the "src" of the chosen frame, an
 * empty text for loading everything, or kFrameAborted for cancel. ChooseFrame builds the panels,
 * waits in exec and removes them again; clicks and buttons meanwhile only write result_. The base
 * address above the panels is fitted anew whenever its label changes width.
 */
#include "pages/windows/FrameForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "engine/text/StrDiv.h"
#include "pages/import/FrameTexts.h"
#include "pages/windows/FramePanels.h"

namespace tramel {

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFrameForm::TFrameForm(QWidget* parent) : QDialog(parent) {
    setObjectName("FrameForm");
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setMinimumHeight(33);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName("Label1");
    UrlLabel = new QLabel(Panel1);
    UrlLabel->setObjectName("UrlLabel");
    // Plain text keeps characters such as "<" or "&" in an address from being read as markup.
    UrlLabel->setTextFormat(Qt::PlainText);
    UrlLabel->setAlignment(Qt::AlignCenter);
    // With the width ignored, a long address cannot force the dialog wider; FitUrlLabel shortens
    // it to the room there is.
    UrlLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    UrlLabel->installEventFilter(this);
    auto* top = new QVBoxLayout(Panel1);
    top->setContentsMargins(4, 0, 4, 0);
    top->setSpacing(0);
    top->addWidget(Label1);
    top->addWidget(UrlLabel);

    ButtonPanel = new QWidget(this);
    ButtonPanel->setObjectName("ButtonPanel");
    ButtonPanel->setMinimumHeight(29);
    Button1 = new QPushButton(ButtonPanel);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton(ButtonPanel);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton(ButtonPanel);
    Button3->setObjectName("Button3");
    auto* bottom = new QHBoxLayout(ButtonPanel);
    bottom->setContentsMargins(2, 2, 2, 2);
    bottom->addWidget(Button1);
    bottom->addWidget(Button3);
    bottom->addStretch();
    bottom->addWidget(Button2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    rootPlace_ = new QWidget(this);
    auto* place = new QVBoxLayout(rootPlace_);
    place->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives all extra height to the panels, while the strips above and below keep
    // theirs.
    column->addWidget(rootPlace_, 1);
    column->addWidget(ButtonPanel);

    connect(Button1, &QPushButton::clicked, this, &TFrameForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrameForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFrameForm::Button3Click);
    SetLanguage('e');
    resize(306, 286);
}

std::string TFrameForm::ChooseFrame(const FramePanel& frameset, const std::string& base) {
    BuildPanels(frameset, base);
    exec();
    FreePanels();
    // The answer outlives the panels because panelclick copied the frame's "src" into result_.
    return result_;
}

void TFrameForm::SetLanguage(char lang) {
    const FrameWindowTexts& texts = FrameTexts(lang);
    setWindowTitle(Q(texts.caption));
    Label1->setText(Q(texts.mainDocument));
    Button1->setText(Q(texts.selectedButton));
    Button2->setText(Q(texts.cancelButton));
    Button3->setText(Q(texts.loadAllButton));
}

void TFrameForm::BuildPanels(const FramePanel& frameset, const std::string& base) {
    FreePanels();
    root_ = new FrameArea(
        frameset, [this](FramePanelView* clicked) { panelclick(clicked); }, rootPlace_);
    rootPlace_->layout()->addWidget(root_);
    base_ = base;
    // The tooltip carries the full address, which the label may show shortened; the conversion
    // escapes markup characters and keeps it on one line.
    UrlLabel->setToolTip(Qt::convertFromPlainText(Q(base_), Qt::WhiteSpaceNoWrap));
    result_.clear();
    Button1->setEnabled(false);
    FitUrlLabel();
}

void TFrameForm::FreePanels() {
    if (!root_) return;
    delete root_;
    // Clearing the pointer lets the next BuildPanels call this again without deleting twice.
    root_ = nullptr;
}

void TFrameForm::showEvent(QShowEvent* event) {
    result_.clear();
    Button1->setEnabled(false);
    QDialog::showEvent(event);
    activateWindow();
    setFocus();
}

bool TFrameForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == UrlLabel && event->type() == QEvent::Resize) FitUrlLabel();
    return QDialog::eventFilter(watched, event);
}

void TFrameForm::panelclick(FramePanelView* clicked) {
    // Setting every panel, not just the clicked one, takes the mark off the previous choice.
    for (FramePanelView* frame : root_->Frames()) frame->SetChosen(frame == clicked);
    result_ = clicked->Src();
    Button1->setEnabled(true);
}

void TFrameForm::Button1Click() {
    accept();
}

void TFrameForm::Button3Click() {
    // Drops a frame clicked earlier, as only an empty answer means "load all".
    result_.clear();
    accept();
}

void TFrameForm::Button2Click() {
    result_ = kFrameAborted;
    QDialog::reject();
}

void TFrameForm::keyPressEvent(QKeyEvent* event) {
    // QDialog's own handling of Escape would close the dialog but leave result_ as it is, so an
    // empty one would count as "load all" instead of a cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return Button2Click();
    QDialog::keyPressEvent(event);
}

void TFrameForm::FitUrlLabel() {
    const QFontMetrics metrics(UrlLabel->font());
    const int room = UrlLabel->contentsRect().width();
    // Starts from the full address each time, so a label that grows shows more of it again.
    std::string shown = base_;
    while (metrics.horizontalAdvance(Q(shown)) > room) {
        std::string shorter = ShortenForDisplay(shown);
        // When the text cannot be shortened further it is shown too wide; without this exit the
        // loop would never end in a very narrow label.
        if (shorter == shown) break;
        shown = std::move(shorter);
    }
    UrlLabel->setText(Q(shown));
}

}  // namespace tramel
