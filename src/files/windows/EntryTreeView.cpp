/*
 * Translates between the two-level entry tree and the items of a QTreeWidget, with the item texts
 * as the only link between them. A top-level item stands for a root, and a child item is
 * identified by its parent's text together with its own. Redrawing rebuilds all items, so the open
 * roots and the selected entry are noted as texts beforehand and looked up again while the new
 * items are made.
 */
#include "files/windows/EntryTreeView.h"

#include <QSet>
#include <QTreeWidget>

namespace tramel {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

std::optional<EntryRef> SelectedEntry(const QTreeWidget& view) {
    const QTreeWidgetItem* item = view.currentItem();
    // Qt can have a current item that is not selected; that counts as no entry.
    if (!item || !item->isSelected()) return std::nullopt;
    if (const QTreeWidgetItem* parent = item->parent())
        return EntryRef{parent->text(0).toStdString(), item->text(0).toStdString()};
    return EntryRef{item->text(0).toStdString(), ""};
}

void SelectEntry(QTreeWidget& view, const EntryRef& node) {
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = view.topLevelItem(i);
        if (root->text(0) != Q(node.root)) continue;
        if (node.IsRoot()) return view.setCurrentItem(root);
        for (int k = 0; k < root->childCount(); ++k)
            if (root->child(k)->text(0) == Q(node.child)) return view.setCurrentItem(root->child(k));
    }
}

void ShowEntryTree(QTreeWidget& view, const EntryTree& tree) {
    QSet<QString> open;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        if (view.topLevelItem(i)->isExpanded()) open.insert(view.topLevelItem(i)->text(0));
    // Must be read before clear(), which deletes the items; the copied texts outlive them.
    const std::optional<EntryRef> current = SelectedEntry(view);
    view.setUpdatesEnabled(false);
    view.clear();
    QTreeWidgetItem* again = nullptr;
    for (const EntryRoot& root : tree.Roots()) {
        auto* rootItem = new QTreeWidgetItem(&view, QStringList{Q(root.text)});
        if (current && current->root == root.text && current->IsRoot()) again = rootItem;
        for (const std::string& child : root.children) {
            auto* childItem = new QTreeWidgetItem(rootItem, QStringList{Q(child)});
            if (current && current->root == root.text && current->child == child) again = childItem;
        }
        rootItem->setExpanded(open.contains(rootItem->text(0)));
    }
    // Stays null when the former entry is no longer in `tree`; then no item is made current here.
    if (again) view.setCurrentItem(again);
    view.setUpdatesEnabled(true);
}

}  // namespace tramel
