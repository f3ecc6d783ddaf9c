/*
 * Builds the export window's widgets without behaviour: nothing is connected and both trees start
 * empty. The constructor stacks four rows in one vertical layout: the action choices, a splitter
 * holding tree, buttons and tree, the size figures and the closing buttons. No pointer to a
 * control is kept, so the object names are the handles by which other code can find them.
 * ApplyTexts comes after the last control and the menu have been made.
 */
#include "files/windows/ExportWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

// Both trees are made here, so they behave alike: no header, and entries that cannot be edited in
// place.
QTreeWidget* EntryTree(QWidget* parent, const char* name) {
    auto* tree = Named(new QTreeWidget(parent), name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy Qt shows no menu itself on a right click but emits
    // customContextMenuRequested; a handler has to open the menu.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    return tree;
}

// The three radio buttons get no object names, so their order in the group is what tells them
// apart.
QGroupBox* ActionGroup(QWidget* parent) {
    auto* group = Named(new QGroupBox(parent), "ActionGroup");
    auto* row = new QHBoxLayout(group);
    for (int item = 0; item < 3; ++item) row->addWidget(new QRadioButton(group));
    // findChild gives the button created first, so an action is chosen before the user clicks one.
    group->findChild<QRadioButton*>()->setChecked(true);
    return group;
}

// The pop-up menu of both trees.
void TreeMenu(QWidget* owner) {
    // The menu is owned by `owner` and not returned; it is found again by its name.
    auto* menu = Named(new QMenu(owner), "treeMenu");
    AddNamedAction(menu, "show1")->setShortcut(Qt::Key_F2);
    QAction* newBrowser = AddNamedAction(menu, "newBrowser1");
    newBrowser->setShortcut(Qt::CTRL | Qt::Key_F2);
    // Qt lets a hidden action be chosen neither by mouse nor by shortcut, so Ctrl+F2 does nothing
    // until this is made visible.
    newBrowser->setVisible(false);
    AddNamedAction(menu, "openDir1");
    Named(menu->addSeparator(), "N2")->setVisible(false);
    AddNamedAction(menu, "ACDseeview1")->setVisible(false);
    AddNamedAction(menu, "viewvideos1");
    QAction* allEntries = AddNamedAction(menu, "allentries1");
    allEntries->setCheckable(true);
    allEntries->setVisible(false);
    Named(menu->addSeparator(), "N1");
    AddNamedAction(menu, "help1");
}

}  // namespace

TExportForm::TExportForm(QWidget* parent) : QWidget(parent) {
    setObjectName("ExportForm");
    resize(445, 398);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ActionGroup(this));

    auto* splitter = Named(new QSplitter(this), "Splitter1");
    // A widget created with the splitter as parent becomes its next pane, so the order of creation
    // fixes the indexes: left 0, middle 1, right 2.
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(Named(new QLabel(left), "Label4"));
    leftLayout->addWidget(EntryTree(left, "TreeView1"));

    auto* middle = new QWidget(splitter);
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addStretch();
    for (const auto& [name, text] : {std::pair{"SpeedButton1", ">>"}, std::pair{"SpeedButton2", "<<"}}) {
        auto* button = Named(new QPushButton(text, middle), name);
        button->setFixedWidth(36);
        middleLayout->addWidget(button);
    }
    middleLayout->addWidget(Named(new QLabel("extra", middle), "Label3"));
    middleLayout->addWidget(Named(new QCheckBox(middle), "extraCheckBox"));
    middleLayout->addStretch();

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QGridLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* destination = Named(new QLineEdit(right), "DirectoryEdit");
    destination->setFrame(false);
    rightLayout->addWidget(destination, 0, 0);
    auto* choose = Named(new QPushButton(">", right), "DirectoryselectButton");
    choose->setFixedWidth(28);
    choose->hide();  // offered once a destination is to be chosen
    rightLayout->addWidget(choose, 0, 1);
    // The tree spans both columns, so it keeps the full pane width whether or not the button
    // beside the destination is shown.
    rightLayout->addWidget(EntryTree(right, "TreeView2"), 1, 0, 1, 2);
    rightLayout->addWidget(Named(new QCheckBox(right), "InternMoveCheckBox"), 2, 0, 1, 2);
    // The middle pane gets no stretch factor, so extra width goes to the two trees in equal parts.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(2, 1);
    // The other rows have stretch 0, so extra height goes to the splitter.
    layout->addWidget(splitter, 1);

    // Made without a parent: addLayout below hands it to the window's layout, which then owns it.
    auto* sizes = new QGridLayout();
    sizes->addWidget(Named(new QLabel(this), "Label2"), 0, 0);
    sizes->addWidget(Named(new QLabel("0 Bytes", this), "GroesseLabel"), 0, 1);
    sizes->addWidget(Named(new QLabel(this), "Label1"), 1, 0);
    sizes->addWidget(Named(new QLabel("-", this), "DiskFreeLabel"), 1, 1);
    sizes->setColumnStretch(1, 1);
    layout->addLayout(sizes);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(Named(new QPushButton(this), "Button2"));
    auto* proceed = Named(new QPushButton(this), "WeiterButton");
    proceed->setEnabled(false);  // until there is a selection to act on
    buttons->addWidget(proceed);
    layout->addLayout(buttons);

    TreeMenu(this);
    ApplyTexts(this, TextSet::BuiltIn);
}

}  // namespace tramel
