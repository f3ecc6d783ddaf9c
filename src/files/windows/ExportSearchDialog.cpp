/*
 * Builds a fixed-size dialog from pixel rectangles: a labelled text field, two alternative choices
 * and a button row. No signals are connected here, and the texts are applied last, when all the
 * named controls exist.
 */
#include "files/windows/ExportSearchDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

Texportsearchform::Texportsearchform(QWidget* parent) : QDialog(parent) {
    setObjectName("exportsearchform");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(272, 127);
    Place<QLabel>(this, "Label1", {10, 8, 252, 16});
    Place<QLineEdit>(this, "Searchedit", {10, 26, 252, 22});
    Place<QLabel>(this, "Label2", {10, 56, 80, 16});
    // Radio buttons with one parent exclude each other in Qt, so checking the first gives the pair
    // a choice from the start.
    Place<QRadioButton>(this, "RadioButton1", {90, 54, 172, 18})->setChecked(true);
    Place<QRadioButton>(this, "RadioButton2", {90, 72, 172, 18});
    Place<QPushButton>(this, "OKButton", {54, 98, 80, 24});
    Place<QPushButton>(this, "CancelButton", {138, 98, 80, 24});
    ApplyTexts(this, TextSet::BuiltIn);
}

}  // namespace tramel
