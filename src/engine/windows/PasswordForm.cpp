/*
 * Asks one modal question at a time: AskLogin fills the fields, blocks in exec and then takes the
 * answer out of lastAnswer_. Only Button1Click stores an answer, while showEvent and reject empty
 * it, so a cancelled question returns nothing. Key presses in the two edit fields reach
 * eventFilter first, which gives Enter and Escape their own meaning; keyPressEvent applies the
 * same Escape rule to keys that arrive at the dialog itself.
 */
#include "engine/windows/PasswordForm.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "engine/LoginTexts.h"

namespace tramel {

namespace {

// Passes the length along because a string_view need not end with a NUL.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

TpasswordForm::TpasswordForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName("passwordForm");
    UrlName = new QLabel(this);
    UrlName->setObjectName("UrlName");
    // A server name is shown as written, never read as markup.
    UrlName->setTextFormat(Qt::PlainText);
    UrlName->setMinimumWidth(224);
    // Ignoring the label's own width keeps a long server name from widening the window, whose size
    // ShowTexts takes from the size hint.
    UrlName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    UserLabel = new QLabel(this);
    UserLabel->setObjectName("UserLabel");
    passwordLabel = new QLabel(this);
    passwordLabel->setObjectName("passwordLabel");
    UserEdit = new QLineEdit(this);
    UserEdit->setObjectName("UserEdit");
    UserEdit->setMinimumWidth(163);
    PassEdit = new QLineEdit(this);
    PassEdit->setObjectName("PassEdit");
    PassEdit->setMinimumWidth(163);
    PassEdit->setEchoMode(QLineEdit::Password);
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    for (QPushButton* button : {Button1, Button2}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one; here eventFilter decides what Enter does.
        button->setAutoDefault(false);
        button->setMinimumWidth(73);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(UrlName, 0, 0, 1, 2);
    grid->addWidget(UserLabel, 1, 0);
    grid->addWidget(UserEdit, 1, 1);
    grid->addWidget(passwordLabel, 2, 0);
    grid->addWidget(PassEdit, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setTabOrder(UserEdit, PassEdit);
    setTabOrder(PassEdit, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TpasswordForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TpasswordForm::Button2Click);
    UserEdit->installEventFilter(this);
    PassEdit->installEventFilter(this);
    // Has to come after the layout and all controls exist, since it writes to them and measures
    // the result.
    ShowTexts(kLoginTextsBuiltIn);
}

std::optional<Login> TpasswordForm::AskLogin(const std::string& server, const Login& remembered) {
    UrlName->setText(Q(server));
    UrlName->setToolTip(Q(server));
    UserEdit->setText(Q(remembered.user));
    PassEdit->setText(Q(remembered.password));
    exec();
    std::optional<Login> answer = std::move(lastAnswer_);
    // Moving out of an optional leaves it holding a moved-from value, so it still has to be reset.
    lastAnswer_.reset();
    // The form outlives the question, so the password is not left in its field.
    PassEdit->clear();
    return answer;
}

void TpasswordForm::SetLanguage(char lang) {
    ShowTexts(LoginTexts(lang));
}

void TpasswordForm::ShowTexts(const LoginWindowTexts& texts) {
    setWindowTitle(Q(texts.caption));
    UserLabel->setText(Q(texts.userLabel));
    passwordLabel->setText(Q(texts.passwordLabel));
    Button1->setText(Q(texts.okButton));
    Button2->setText(Q(texts.cancelButton));
    // Measured again for each set of texts because their lengths differ, but never smaller than
    // 235 by 106.
    setFixedSize(sizeHint().expandedTo(QSize(235, 106)));
}

void TpasswordForm::showEvent(QShowEvent* event) {
    lastAnswer_.reset();
    QDialog::showEvent(event);
    activateWindow();
    UserEdit->setFocus();
}

void TpasswordForm::Button1Click() {
    // Stored before accept, which ends the exec that AskLogin is waiting in.
    lastAnswer_ = Login{UserEdit->text().toStdString(), PassEdit->text().toStdString()};
    accept();
}

void TpasswordForm::Button2Click() {
    reject();
}

void TpasswordForm::reject() {
    // QDialog also calls reject when the window is closed from its title bar, so that way drops
    // the answer too.
    lastAnswer_.reset();
    QDialog::reject();
}

void TpasswordForm::EscapePressed() {
    // A remembered login filled in by AskLogin counts as text as well: Escape then does nothing
    // until both fields are empty.
    if (UserEdit->text().isEmpty() && PassEdit->text().isEmpty()) Button2Click();
}

void TpasswordForm::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Escape at once, so the key must not get to it.
    if (event->key() == Qt::Key_Escape) return EscapePressed();
    QDialog::keyPressEvent(event);
}

bool TpasswordForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        EscapePressed();
        return true;
    }
    if (IsEnter(key)) {
        // Enter in the password field acts as "ok", in the user field it only moves on to the
        // password. Returning true ends the event, so neither the field nor the dialog handles the
        // key again.
        if (watched == PassEdit)
            Button1Click();
        else
            PassEdit->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TpasswordForm::contextMenuEvent(QContextMenuEvent* event) {
    if (helpMenu_) helpMenu_->popup(event->globalPos());
}

}  // namespace tramel
