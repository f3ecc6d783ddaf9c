/*
 * Lays out the dialog with fixed rectangles; it neither fills the text field nor connects the
 * buttons, which is left to the code that opens it.
 */
#include "files/windows/RenameDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

TRenameForm::TRenameForm(QWidget* parent) : QDialog(parent) {
    setObjectName("RenameForm");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(280, 124);
    Place<QLabel>(this, "Label1", {10, 8, 260, 16});
    Place<QLineEdit>(this, "Edit1", {10, 26, 260, 22});
    Place<QLabel>(this, "Label2", {10, 54, 260, 16});
    // The button row is centred: 54 + 80 + 12 + 80 + 54 gives the width of 280.
    Place<QPushButton>(this, "BitBtn1", {54, 88, 80, 26});
    Place<QPushButton>(this, "BitBtn2", {146, 88, 80, 26});
    ApplyTexts(this, TextSet::BuiltIn);
}

}  // namespace tramel
