#include "ui/windows/SkinInfoWindow.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/windows/DialogText.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

TSkinInfo::TSkinInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("SkinInfo");
    setWindowTitle("Skin");
    setFixedSize(300, 130);
    Place<QLabel>(this, "TopLabel", {10, 6, 280, 16});
    info_ = Place<QLabel>(this, "InfoLabel", {10, 24, 280, 50});
    info_->setWordWrap(true);
    // A skin's text is shown as it is written, never read as markup.
    info_->setTextFormat(Qt::PlainText);
    address_ = Place<QLabel>(this, "URLLabel", {10, 76, 280, 16});
    address_->setTextFormat(Qt::PlainText);
    address_->setCursor(Qt::PointingHandCursor);
    // It looks like the link it is.
    QFont link = address_->font();
    link.setUnderline(true);
    address_->setFont(link);
    QPalette linkColour = address_->palette();
    linkColour.setColor(QPalette::WindowText, linkColour.color(QPalette::Link));
    address_->setPalette(linkColour);
    address_->installEventFilter(this);
    address_->hide();  // shown only for a skin that names an address
    auto* close = Place<QPushButton>(this, "CloseButton", {110, 98, 80, 24});
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    ApplyTexts(this, TextSet::BuiltIn);
}

void TSkinInfo::ShowInfo(const SkinInfo& info) {
    const SkinInfoLabel label = LayoutSkinInfo(info.text);
    info_->setText(Q(label.text));
    info_->move(info_->x(), label.top);
    shownAddress_ = info.address;
    address_->setText(Q(info.address));
    address_->setVisible(!info.address.empty());
    show();
    raise();
    activateWindow();
}

bool TSkinInfo::eventFilter(QObject* watched, QEvent* event) {
    // A skin comes from anyone: only a web address is opened.
    if (watched == address_ && event->type() == QEvent::MouseButtonRelease && open_ &&
        SkinAddressOpens(shownAddress_))
        open_(shownAddress_);
    return QDialog::eventFilter(watched, event);
}

}  // namespace tramel
