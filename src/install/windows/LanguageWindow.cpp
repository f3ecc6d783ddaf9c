/*
 * Builds the language window and reports its outcome through two signals. The constructor leaves
 * the install button disabled; a click on a language stores its character, relabels the button and
 * enables it, and pressing the button passes that character on.
 */
#include "install/windows/LanguageWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "install/SetupTexts.h"

namespace tramel::setup {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Must match the place of kGermanItem in the constructor's captions, whose index becomes the
// button id.
constexpr int kGermanIndex = 1;

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setWindowTitle(Q(kLanguageWindowCaption));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(281, 117);

    auto* group = new QGroupBox(Q(kLanguageGroupCaption), this);
    group->setObjectName("RadioGroup1");
    group->setGeometry(16, 8, 249, 97);
    items_ = new QButtonGroup(this);
    const std::string_view captions[] = {kEnglishItem, kGermanItem};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(Q(captions[i]), group);
        item->setObjectName(i == 0 ? "English" : "Deutsch");
        item->setGeometry(12, 28 + i * 30, 110, 24);
        items_->addButton(item, i);
    }
    connect(items_, &QButtonGroup::idClicked, this, &TForm1::RadioGroup1Click);

    weiterButton_ = new QPushButton(Q(kInstallButtonBuiltIn), this);
    weiterButton_->setObjectName("weiterButton");
    weiterButton_->setGeometry(144, 37, 97, 49);
    // Forces a deliberate choice, although language_ already starts as 'e'.
    weiterButton_->setEnabled(false);
    connect(weiterButton_, &QPushButton::clicked, this, &TForm1::weiterButtonClick);

    // The screen may be null, and then the window stays where the system puts it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TForm1::RadioGroup1Click(int item) {
    language_ = item == kGermanIndex ? 'g' : 'e';
    weiterButton_->setText(Q(kInstallButton.In(language_)));
    weiterButton_->setEnabled(true);
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit abandoned();
}

void TForm1::weiterButtonClick() {
    // Hiding sends no close event, so abandoned() is not emitted on this path; close() here would
    // emit it.
    hide();
    emit installChosen(language_);
}

}  // namespace tramel::setup
