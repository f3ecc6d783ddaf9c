/*
 * Builds a fixed-size form with two line edits and two buttons, and reports the outcome through
 * signals. A caller fills the fields with Edit, waits for okClicked or cancelClicked, and reads
 * Name and Patterns back. None of these methods hides the form, so a receiver of the signals has
 * to do that.
 */
#include "ui/windows/FileTypeEditor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

TAddTypeForm::TAddTypeForm(QWidget* parent) : QDialog(parent) {
    setObjectName("AddTypeForm");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(223, 132);
    Place<QLabel>(this, "Label1", {8, 8, 207, 16});
    nameEdit_ = Place<QLineEdit>(this, "NameEdit", {8, 24, 207, 22});
    Place<QLabel>(this, "Label2", {8, 52, 207, 16});
    typeEdit_ = Place<QLineEdit>(this, "TypeEdit", {8, 68, 207, 22});
    auto* cancel = Place<QPushButton>(this, "cancelButton", {8, 100, 80, 24});
    auto* ok = Place<QPushButton>(this, "OKButton", {135, 100, 80, 24});
    // QDialog makes its push buttons auto-default, which lets Enter click them. With this off,
    // Enter on a focused button does nothing, while Space still presses it.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TAddTypeForm::okClicked);
    connect(cancel, &QPushButton::clicked, this, &TAddTypeForm::cancelClicked);
    nameEdit_->installEventFilter(this);
    typeEdit_->installEventFilter(this);
    // Finds the controls by object name, so it must follow the last Place call.
    ApplyTexts(this, TextSet::BuiltIn);
}

void TAddTypeForm::Edit(const QString& name, const QString& patterns) {
    nameEdit_->setText(name);
    typeEdit_->setText(patterns);
    FocusName();
}

QString TAddTypeForm::Name() const {
    return nameEdit_->text();
}

QString TAddTypeForm::Patterns() const {
    return typeEdit_->text();
}

void TAddTypeForm::FocusName() {
    nameEdit_->setFocus();
}

void TAddTypeForm::FocusPatterns() {
    typeEdit_->setFocus();
}

// QDialog's own reject is not called: Escape or the close button emits the signal and leaves the
// form visible.
void TAddTypeForm::reject() {
    emit cancelClicked();
}

// Enter moves on to the next control instead of closing the editor.
bool TAddTypeForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tramel
