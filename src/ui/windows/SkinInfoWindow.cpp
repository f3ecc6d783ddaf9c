/*
 * Builds a small fixed-size dialog from named labels and a close button, leaving the skin's own
 * details to be filled in later.
 */
#include "ui/windows/SkinInfoWindow.h"

#include <QLabel>
#include <QPushButton>

#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

TSkinInfo::TSkinInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("SkinInfo");
    setWindowTitle("Skin");
    setFixedSize(300, 130);
    Place<QLabel>(this, "TopLabel", {10, 6, 280, 16});
    Place<QLabel>(this, "InfoLabel", {10, 24, 280, 50})->setWordWrap(true);
    auto* address = Place<QLabel>(this, "URLLabel", {10, 76, 280, 16});
    address->setCursor(Qt::PointingHandCursor);
    address->hide();  // shown only for a skin that names an address
    Place<QPushButton>(this, "CloseButton", {110, 98, 80, 24});
    // Comes last because it works on the finished window: a control created after this call would
    // get no text from it.
    ApplyTexts(this, TextSet::BuiltIn);
}

}  // namespace tramel
