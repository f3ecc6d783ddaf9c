/*
 * Keeps a tree row and a load panel for each running slot, and turns reports about that slot into
 * texts and icons on both. A map from slot number to the two widgets links everything: the start
 * report fills an entry, later reports look it up, and the freed report deletes both widgets and
 * the entry. Reports for a slot without an entry, or whose row is gone, are dropped. In the other
 * direction, button clicks and list commands read the slot number stored in the row or captured at
 * the start, and pass it to the installed handlers.
 */
#include "ui/windows/ConnectionList.h"

#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "ui/Texts.h"
#include "ui/windows/DialogText.h"
#include "ui/windows/LoadPanel.h"

namespace tramel {

namespace {

constexpr Bilingual kConnecting{"connecting..", "verbinden.."};
// The order must match the texts given to a new row, which fill the address and percent columns
// first. The address column also carries the icon, the tooltip and the slot number.
enum Column { kUrl, kPercent, kTime, kBytes };

QIcon StateIcon(const QStyle& style, StatePicture picture) {
    switch (picture) {
        case StatePicture::Loading:
            return style.standardIcon(QStyle::SP_ArrowDown);
        case StatePicture::NoNewData:
            return style.standardIcon(QStyle::SP_DialogApplyButton);
        case StatePicture::Saved:
            return style.standardIcon(QStyle::SP_DialogSaveButton);
        case StatePicture::Retried:
            return style.standardIcon(QStyle::SP_BrowserReload);
        case StatePicture::Page:
            return style.standardIcon(QStyle::SP_FileDialogContentsView);
        case StatePicture::GivenUp:
            return style.standardIcon(QStyle::SP_DialogCancelButton);
        // An empty icon comes back here; StatePictureChanged filters this value out first, so a
        // row keeps its last picture.
        case StatePicture::None:
            break;
    }
    return {};
}

}  // namespace

ConnectionList::ConnectionList(QTreeWidget* list, QWidget* panelOwner)
    : QObject(list), list_(list), panelOwner_(panelOwner) {}

// Answers 0 for no row, and also for a row without a stored number, since an invalid variant
// converts to 0.
int ConnectionList::SlotOf(const QTreeWidgetItem* row) {
    return row ? row->data(kUrl, Qt::UserRole).toInt() : 0;
}

void ConnectionList::SlotStarted(int slot, const std::string& label, const std::string& caption) {
    // A leftover entry under the same number must go first, because the assignment at the end
    // would overwrite its pointers and leave its widgets on screen.
    SlotFreed(slot);
    auto* panel = new TLoadPanel(panelOwner_, slot);
    panel->ShowAddress(Q(label));
    panel->ShowCount(Q(kConnecting.In(lang_)));
    // The handler is looked up at the click, not now, so one installed after the transfer started
    // still works.
    connect(panel->RetryButton(), &QPushButton::clicked, this, [this, slot] {
        if (onRetry_) onRetry_(slot);
    });
    connect(panel->CancelButton(), &QPushButton::clicked, this, [this, slot] {
        if (onCancel_) onCancel_({slot});
    });
    auto* row = new QTreeWidgetItem(list_, {Q(caption), Q(kConnecting.In(lang_))});
    row->setData(kUrl, Qt::UserRole, slot);
    row->setToolTip(kUrl, Q(label));
    row->setTextAlignment(kTime, Qt::AlignCenter);
    row->setTextAlignment(kBytes, Qt::AlignCenter);
    row->setIcon(kUrl, StateIcon(*list_->style(), StatePicture::Loading));
    connections_[slot] = {panel, row};
}

void ConnectionList::SlotStatus(int slot, const std::string& text) {
    const auto found = connections_.find(slot);
    if (found == connections_.end() || !found->second.row) return;
    found->second.row->setText(kPercent, Q(text));
    found->second.panel->ShowCount(Q(text));
}

void ConnectionList::ProgressChanged(int slot, const ProgressTexts& texts) {
    const auto found = connections_.find(slot);
    if (found == connections_.end() || !found->second.row) return;
    QTreeWidgetItem* row = found->second.row;
    // Each text is optional, and an absent one leaves its column as it was.
    if (texts.bar) row->setText(kPercent, Q(*texts.bar));
    if (texts.timeLeft) row->setText(kTime, Q(*texts.timeLeft));
    if (texts.sizes) {
        row->setText(kBytes, Q(*texts.sizes));
        found->second.panel->ShowCount(Q(*texts.sizes));
    }
}

void ConnectionList::StatePictureChanged(int slot, StatePicture picture) {
    const auto found = connections_.find(slot);
    if (found == connections_.end() || !found->second.row || picture == StatePicture::None) return;
    found->second.row->setIcon(kUrl, StateIcon(*list_->style(), picture));
}

// The row may already be null after removeRow; deleting null does nothing, so the panel and the
// entry still go.
void ConnectionList::SlotFreed(int slot) {
    const auto found = connections_.find(slot);
    if (found == connections_.end()) return;
    delete found->second.panel;
    delete found->second.row;
    connections_.erase(found);
}

// The window makes its title from the status, with the name of the configuration it has open now.
void ConnectionList::TitleChanged(const std::string& status, const std::string&) {
    if (onStatus_) onStatus_(status);
}

void ConnectionList::RunStarted() {
    if (onBusy_) onBusy_(true);
    emit runningChanged(true);
}

void ConnectionList::RunEnded() {
    if (onBusy_) onBusy_(false);
    emit runningChanged(false);
}

void ConnectionList::removeRow(QTreeWidgetItem* row) {
    const auto found = connections_.find(SlotOf(row));
    // The entry stays, with its row set to null, so that later reports skip the deleted row while
    // the panel lives on until SlotFreed. The pointer comparison protects a newer row that has
    // taken over the slot.
    if (found != connections_.end() && found->second.row == row) found->second.row = nullptr;
    delete row;
}

void ConnectionList::CancelSelected() {
    std::vector<QTreeWidgetItem*> rows;
    std::vector<int> chosenSlots;
    // Walking by index gives list order: with rows for slots 4, 2 and 7 and the first and last
    // selected, the handler gets {4, 7}.
    for (int index = 0; index < list_->topLevelItemCount(); ++index) {
        QTreeWidgetItem* row = list_->topLevelItem(index);
        if (!row->isSelected()) continue;
        rows.push_back(row);
        chosenSlots.push_back(SlotOf(row));
    }
    if (rows.empty()) return;
    if (onCancel_) onCancel_(chosenSlots);
    for (QTreeWidgetItem* row : rows) removeRow(row);
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    QTreeWidgetItem* next = !selected.isEmpty() ? selected.first()
                            : list_->topLevelItemCount() > 0
                                ? list_->topLevelItem(list_->topLevelItemCount() - 1)
                                : nullptr;
    if (next) list_->setCurrentItem(next);
}

void ConnectionList::RetryFocused() {
    const int slot = SlotOf(list_->currentItem());
    // Slot 0 stands for no focused row, so nothing is retried then.
    if (slot > 0 && onRetry_) onRetry_(slot);
}

void ConnectionList::CleanUp() {
    // Counts down because deleting a row shifts those after it: removing index 1 of three moves
    // the last row to 1, which an upward loop would skip.
    for (int index = list_->topLevelItemCount() - 1; index >= 0; --index) {
        QTreeWidgetItem* row = list_->topLevelItem(index);
        const auto found = connections_.find(SlotOf(row));
        if (found == connections_.end() || found->second.row != row) delete row;
    }
}

int ConnectionList::RowCount() const {
    return list_->topLevelItemCount();
}

}  // namespace tramel
