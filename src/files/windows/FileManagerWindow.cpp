/*
 * Lays out a fixed window that stays on top, with four buttons in two columns and a checkbox, and
 * connects none of them. The width of 160 is two columns of 74 with 4 at each edge and between
 * them.
 */
#include "files/windows/FileManagerWindow.h"

#include <QCheckBox>
#include <QPushButton>

#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

TDateiForm::TDateiForm(QWidget* parent) : QWidget(parent) {
    setObjectName("DateiForm");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(160, 82);
    Place<QPushButton>(this, "renameButton", {4, 4, 74, 26});
    Place<QPushButton>(this, "deleteButton", {82, 4, 74, 26});
    Place<QPushButton>(this, "ExportButton", {4, 34, 74, 22});
    Place<QPushButton>(this, "ReportButton", {82, 34, 74, 22});
    auto* autoReport = Place<QCheckBox>(this, "AutoReportCheckBox", {84, 60, 72, 18});
    autoReport->setText("auto");
    // Set before anything can be connected to the box, so this initial state reaches no handler.
    autoReport->setChecked(true);
    ApplyTexts(this, TextSet::BuiltIn);
}

}  // namespace tramel
