#include "ui/windows/FileTypeEditor.h"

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
    Place<QLabel>(this, "Label1", {8, 8, 207, 16})->setText("Name :");
    Place<QLineEdit>(this, "NameEdit", {8, 24, 207, 22});
    Place<QLabel>(this, "Label2", {8, 52, 207, 16});
    Place<QLineEdit>(this, "TypeEdit", {8, 68, 207, 22});
    Place<QPushButton>(this, "cancelButton", {8, 100, 80, 24});
    Place<QPushButton>(this, "OKButton", {135, 100, 80, 24})->setText("OK");
    ApplyTexts(this, TextSet::BuiltIn);
}

}  // namespace tramel
