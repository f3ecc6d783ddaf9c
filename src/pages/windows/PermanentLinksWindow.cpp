#include "pages/windows/PermanentLinksWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

TLinkForm::TLinkForm(QWidget* parent) : QWidget(parent) {
    setObjectName("LinkForm");
    setWindowTitle("Links");
    resize(480, 260);

    auto* layout = new QVBoxLayout(this);
    auto* list = Named(new QTreeWidget(this), "ListView1");
    list->setColumnCount(3);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionsClickable(false);
    list->setColumnWidth(0, 220);
    list->setColumnWidth(1, 140);
    layout->addWidget(list);

    auto* row = new QHBoxLayout();
    row->addWidget(Named(new QPushButton(this), "LoadButton"));
    row->addWidget(Named(new QPushButton(this), "addToList"));
    row->addWidget(Named(new QPushButton(this), "deleteButton"));
    row->addStretch();
    auto* activated = Named(new QCheckBox(this), "ActivatedCheckBox");
    activated->setTristate(true);
    activated->setEnabled(false);  // enabled once rows are selected
    row->addWidget(activated);
    // Two boxes of another use of this window, not shown here.
    Named(new QCheckBox(this), "LoadExtraCheckBox")->hide();
    Named(new QCheckBox(this), "AutoLoadCheckBox")->hide();
    layout->addLayout(row);

    ApplyTexts(this, TextSet::BuiltIn);
}

}  // namespace tramel
