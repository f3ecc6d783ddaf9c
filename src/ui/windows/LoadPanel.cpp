/*
 * Builds one connection's row of controls at a position derived from its slot number, and starts
 * hidden. The slot is also appended to each object name, so the controls of several panels can be
 * told apart.
 */
#include "ui/windows/LoadPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace tramel {

namespace {

constexpr int kPanelHeight = 32;
constexpr int kSlotSpacing = 50;
constexpr int kSmallButton = 12;

// The panel becomes the parent and so deletes the control. Prefix and slot form the name: "bar"
// and 2 give "bar2".
template <typename Control>
Control* SlotControl(QWidget* panel, const char* prefix, int slot, QRect geometry) {
    auto* control = new Control(panel);
    control->setObjectName(prefix + QString::number(slot));
    control->setGeometry(geometry);
    return control;
}

}  // namespace

TLoadPanel::TLoadPanel(QWidget* parent, int slot) : QFrame(parent), slot_(slot) {
    setObjectName("pan" + QString::number(slot));
    // Slots count from 1: slot 1 lies at y = 0, slot 3 at (3 - 1) * 50 = 100. With a height of 32,
    // 18 pixels stay free between neighbours.
    setGeometry(0, (slot - 1) * kSlotSpacing, 300, kPanelHeight);
    auto* bar = SlotControl<QProgressBar>(this, "bar", slot, {0, 16, 160, 12});
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    address_ = SlotControl<QLabel>(this, "lab", slot, {0, 1, 300, 13});
    count_ = SlotControl<QLabel>(this, "labcount", slot, {164, 14, 100, 16});
    retry_ = SlotControl<QPushButton>(this, "retbut", slot, {268, 16, kSmallButton, kSmallButton});
    retry_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    cancel_ = SlotControl<QPushButton>(this, "canbut", slot, {284, 16, kSmallButton, kSmallButton});
    cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // The standard face shows the connections in the list; the panels serve the skinned face.
    hide();
}

void TLoadPanel::ShowAddress(const QString& address) {
    address_->setText(address);
}

void TLoadPanel::ShowCount(const QString& text) {
    count_->setText(text);
}

}  // namespace tramel
