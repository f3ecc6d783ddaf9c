#pragma once
// An entry tree of the export window shown in a tree control, and the entry a control's selection
// stands for.
#include <optional>

#include "files/ExportTree.h"

class QTreeWidget;

namespace tramel {

// Shows `tree` in `view`, keeping which roots are open and which entry is current where they remain.
void ShowEntryTree(QTreeWidget& view, const EntryTree& tree);
// Makes the item of `node` the current one.
void SelectEntry(QTreeWidget& view, const EntryRef& node);
// The entry of the current item; nothing without one.
std::optional<EntryRef> SelectedEntry(const QTreeWidget& view);

}  // namespace tramel
