#include "engine/windows/LoadWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

TDownloadform2::TDownloadform2(QWidget* parent) : QWidget(parent) {
    setObjectName("Downloadform2");
    setWindowTitle("loading..");
    setFixedSize(300, 78);
    Place<QLabel>(this, "Label1", {8, 6, 284, 16});
    Place<QLabel>(this, "Label2", {8, 24, 284, 16});
    auto* bar = Place<QProgressBar>(this, "ProgressBar1", {8, 46, 250, 20});
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    auto* cancel = Place<QPushButton>(this, "cancelButton", {266, 44, 26, 24});
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    ApplyTexts(this, TextSet::BuiltIn);
}

}  // namespace tramel
