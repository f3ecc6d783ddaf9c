/*
 * Builds the export window and turns its events into changes of an ExportSelection, whose
 * available and selected entries the two trees show. Controls are found by object name, so these
 * names must stay the same wherever they are used. Buttons, double-clicks, keys and dropped links
 * end in the same two move handlers, which change the selection and then redraw both trees. The
 * destination is kept in the state object; the edit field merely displays it, and a flag records
 * whether its text still has to be checked. Bind creates that state and must come before the
 * handlers can run.
 */
#include "files/windows/ExportWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "engine/DisplayFormat.h"
#include "files/ExportDestination.h"
#include "files/ExportSelection.h"
#include "files/FileTexts.h"
#include "files/windows/EntryTreeView.h"
#include "files/windows/ExportSearchDialog.h"
#include "files/windows/ExportWindowState.h"
#include "files/windows/ReportLinkDrop.h"
#include "platform/Paths.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

QTreeWidget* EntryTreeControl(QWidget* parent, const char* name) {
    auto* tree = Named(new QTreeWidget(parent), name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the tree emit customContextMenuRequested, which Bind connects to the shared pop-up
    // menu.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    return tree;
}

QGroupBox* ActionGroup(QWidget* parent) {
    auto* group = Named(new QGroupBox(parent), "ActionGroup");
    auto* row = new QHBoxLayout(group);
    // The order of creation gives the buttons their meaning: Action() takes the second as Move and
    // the third as Delete.
    for (int item = 0; item < 3; ++item) row->addWidget(new QRadioButton(group));
    // An unnamed findChild yields the first button, so the window starts with Copy.
    group->findChild<QRadioButton*>()->setChecked(true);
    return group;
}

// The pop-up menu of both trees.
void TreeMenu(QWidget* owner) {
    auto* menu = Named(new QMenu(owner), "treeMenu");
    AddNamedAction(menu, "show1")->setShortcut(Qt::Key_F2);
    QAction* newBrowser = AddNamedAction(menu, "newBrowser1");
    newBrowser->setShortcut(Qt::CTRL | Qt::Key_F2);
    newBrowser->setVisible(false);
    AddNamedAction(menu, "openDir1");
    Named(menu->addSeparator(), "N2")->setVisible(false);
    AddNamedAction(menu, "ACDseeview1")->setVisible(false);
    AddNamedAction(menu, "viewvideos1")->setVisible(false);  // shown where a video player is known
    QAction* allEntries = AddNamedAction(menu, "allentries1");
    allEntries->setCheckable(true);
    allEntries->setVisible(false);
    Named(menu->addSeparator(), "N1");
    AddNamedAction(menu, "help1");
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TExportForm::TExportForm(QWidget* parent) : QWidget(parent) {
    setObjectName("ExportForm");
    resize(445, 398);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ActionGroup(this));

    auto* splitter = Named(new QSplitter(this), "Splitter1");
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(Named(new QLabel(left), "Label4"));
    leftLayout->addWidget(EntryTreeControl(left, "TreeView1"));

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
    rightLayout->addWidget(EntryTreeControl(right, "TreeView2"), 1, 0, 1, 2);
    rightLayout->addWidget(Named(new QCheckBox(right), "InternMoveCheckBox"), 2, 0, 1, 2);
    // Only the outer panes get a stretch factor; the middle one, index 1, holds just the buttons
    // and the check box.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(2, 1);
    layout->addWidget(splitter, 1);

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

// Defined here, where State is a complete type, as the unique_ptr needs that to delete it.
TExportForm::~TExportForm() = default;

// Gives null for an unknown name, and the callers use the result unchecked, so pass only the names
// given in the constructor.
QTreeWidget* TExportForm::Tree(const char* name) const {
    return findChild<QTreeWidget*>(name);
}

// Takes over the context and connects the controls. Call it once: a second call would replace the
// state but add every connection again, so that one click would act twice.
void TExportForm::Bind(ExportWindowContext context) {
    state_ = std::make_unique<State>(std::move(context));
    // Set on the stored context, not the moved-from parameter. WeiterButtonClick passes these
    // hooks to the export, which can thereby lock the window or have a destination chosen.
    state_->context.hooks.setWindowEnabled = [this](bool on) { setEnabled(on); };
    state_->context.hooks.chooseDestination = [this] { DirectorySelect(); };
    connect(findChild<QPushButton*>("SpeedButton1"), &QPushButton::clicked, this,
            [this] { SpeedButton1Click(); });
    connect(findChild<QPushButton*>("SpeedButton2"), &QPushButton::clicked, this,
            [this] { SpeedButton2Click(); });
    connect(findChild<QPushButton*>("WeiterButton"), &QPushButton::clicked, this,
            [this] { WeiterButtonClick(); });
    connect(findChild<QPushButton*>("Button2"), &QPushButton::clicked, this, &QWidget::close);
    connect(findChild<QPushButton*>("DirectoryselectButton"), &QPushButton::clicked, this,
            [this] { DirectorySelect(); });
    for (QRadioButton* item : findChild<QGroupBox*>("ActionGroup")->findChildren<QRadioButton*>())
        connect(item, &QRadioButton::toggled, this, [this](bool on) {
            // A change of action toggles two buttons, one off and one on; reacting to the one
            // going on runs ActionChanged once.
            if (on) ActionChanged();
        });
    auto* edit = findChild<QLineEdit*>("DirectoryEdit");
    // textEdited comes from the user's typing but not from setText, so aktualisieren can rewrite
    // the field without making it count as unchecked.
    connect(edit, &QLineEdit::textEdited, this, [this] { state_->destinationChecked = false; });
    // Both Return and the loss of focus can emit this for the same text; destinationChecked makes
    // the second call return at once.
    connect(edit, &QLineEdit::editingFinished, this, [this] { DestinationTyped(); });
    connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // Uses clicked rather than toggled, so the setChecked calls in InternalToggled, PickFromTree
    // and closeEvent do not run this handler.
    connect(findChild<QCheckBox*>("InternMoveCheckBox"), &QCheckBox::clicked, this,
            [this](bool on) { InternalToggled(on); });
    QTreeWidget* available = Tree("TreeView1");
    connect(available, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Only a child is moved by a double-click; on a root it keeps the tree's own meaning of
        // opening and closing.
        if (item->parent()) SpeedButton1Click();
    });
    connect(available, &QTreeWidget::itemClicked, this, [this] {
        // In pick mode a click names the destination directory instead of merely selecting an
        // entry.
        if (state_->pickMode) PickFromTree();
    });
    available->installEventFilter(this);
    QTreeWidget* selected = Tree("TreeView2");
    selected->installEventFilter(this);
    // The first function carries out a drop, the second tells whether a link stands for an
    // available entry. Both resolve the link with DroppedEntry, so they agree on what can be
    // dropped.
    new ReportLinkDrop(
        *selected, [this](const DroppedLink& link) { TakeDroppedLink(link); },
        [this](const DroppedLink& link) {
            return DroppedEntry(link, state_->context.downloadDir, state_->context.selection.Available())
                .has_value();
        });
    for (QTreeWidget* tree : {available, selected})
        connect(tree, &QTreeWidget::customContextMenuRequested, this,
                [this, tree](const QPoint& at) { PopUpTreeMenu(*tree, at); });
    ConnectTreeMenu();
}

void TExportForm::TakeDroppedLink(const DroppedLink& link) {
    const std::optional<EntryRef> node =
        DroppedEntry(link, state_->context.downloadDir, state_->context.selection.Available());
    if (!node) return;
    // SpeedButton1Click takes its entry from the left tree's current item, so the dropped entry
    // must be made current first.
    SelectEntry(*Tree("TreeView1"), *node);
    SpeedButton1Click();
}

// Offers the click to the search dialog when the extra box is checked and a dialog exists. True
// means the click is used up, even if the user cancelled the search, and the caller must not move
// the selected entry as well.
bool TExportForm::Searched(SearchSide side, const char* tree) {
    if (!findChild<QCheckBox*>("extraCheckBox")->isChecked() || !state_->context.search) return false;
    const std::optional<EntryRef> node = SelectedEntry(*Tree(tree));
    const bool internal = findChild<QCheckBox*>("InternMoveCheckBox")->isChecked();
    // Only a selected root is passed on; for a child or no selection the text is empty, which
    // disables the dialog's limit to one root.
    state_->context.search->Ask(side, node && node->IsRoot() ? node->root : std::string(), Action(), internal,
                                *this);
    // The dialog changes the selection without touching the trees, so they are redrawn once it has
    // closed.
    ShowEntries();
    return true;
}

// Must follow each change of the selection: it rebuilds both trees and, through ShowSize, updates
// the size and whether the export can be started.
void TExportForm::ShowEntries() {
    ShowEntryTree(*Tree("TreeView1"), state_->context.selection.Available());
    ShowEntryTree(*Tree("TreeView2"), state_->context.selection.Selected());
    ShowSize();
}

void TExportForm::SetLanguage() {
    aktualisieren();
}

ExportAction TExportForm::Action() const {
    const QList<QRadioButton*> items = findChild<QGroupBox*>("ActionGroup")->findChildren<QRadioButton*>();
    // Relies on findChildren listing the buttons in the order ActionGroup made them. With any
    // other number of buttons the result is Copy, the action that removes nothing.
    if (items.size() == 3 && items[1]->isChecked()) return ExportAction::Move;
    if (items.size() == 3 && items[2]->isChecked()) return ExportAction::Delete;
    return ExportAction::Copy;
}

void TExportForm::ActionChanged() {
    const bool del = Action() == ExportAction::Delete;
    // Copy and Move need a destination, so one is asked for at once if none is set, but not while
    // the window is hidden.
    if (!del && state_->destination.empty() && isVisible()) DirectorySelect();
    findChild<QCheckBox*>("InternMoveCheckBox")->setEnabled(!del);
    aktualisieren();
}

// Brings the destination field, its button and the free space in line with the action and the
// stored destination. Language changes and showing the window can lead here before Bind, hence the
// test of the state.
void TExportForm::aktualisieren() {
    if (!state_) return;
    auto* edit = findChild<QLineEdit*>("DirectoryEdit");
    const char lang = state_->context.lang;
    const bool del = Action() == ExportAction::Delete;
    findChild<QLabel*>("DiskFreeLabel")->setText(del ? "-" : Q(DiskFreeText(state_->destination, lang)));
    edit->setReadOnly(del);
    QPalette colours = palette();
    // Gives the field the button colour while it is read-only, and the normal base colour
    // otherwise.
    colours.setColor(QPalette::Base, palette().color(del ? QPalette::Button : QPalette::Base));
    edit->setPalette(colours);
    findChild<QPushButton*>("DirectoryselectButton")->setVisible(!del);
    // For Delete the field shows a notice, not a path; counting it as checked keeps
    // DestinationTyped from testing that notice as a directory. The stored destination is
    // untouched and reappears when the action changes back.
    if (del) state_->destinationChecked = true;
    edit->setText(del ? Q(std::string(kEntriesToDelete.In(lang))) : Q(state_->destination));
}

void TExportForm::Message(const std::string& text, MsgKind kind) {
    state_->context.prompter.MessageDialog(text, kind, state_->context.lang, mbOK);
}

void TExportForm::DirectorySelect() {
    const char lang = state_->context.lang;
    // A lambda because it is needed twice: for the first question below and as an argument of
    // CheckTargetDir. An empty result means that the user cancelled.
    const auto choose = [this, lang]() -> std::string {
        const QString dir = QFileDialog::getExistingDirectory(
            this, Q(std::string(kDestinationPrompt.In(lang))), Q(state_->destination));
        return dir.isEmpty() ? std::string() : WithSeparator(dir.toStdString());
    };
    const std::string chosen = choose();
    if (chosen.empty()) return;
    const std::string accepted = CheckTargetDir(chosen, true, state_->context.prompter, lang, choose);
    // A cancelled or refused choice leaves the former destination in place.
    if (accepted.empty()) return;
    state_->destination = accepted;
    aktualisieren();
    // The field now shows an accepted path, so leaving it must not start another check.
    state_->destinationChecked = true;
}

// Checks what was typed when the field is left or Return is pressed. An accepted path becomes the
// destination; otherwise the field gets the focus back and aktualisieren restores the former
// destination in it.
void TExportForm::DestinationTyped() {
    if (state_->destinationChecked) return;
    const std::string typed = findChild<QLineEdit*>("DirectoryEdit")->text().toStdString();
    // In pick mode the text is a name inside the download directory: with "/dl/" as that
    // directory, "a" is checked as "/dl/a".
    const std::string dir = state_->pickMode ? state_->context.downloadDir + typed : typed;
    const std::string accepted =
        CheckTargetDir(dir, false, state_->context.prompter, state_->context.lang, {});
    if (!accepted.empty()) {
        if (state_->pickMode) {
            state_->pickMode = false;
            unsetCursor();
            // The directory is now the target, so it may no longer be offered as an entry to
            // export.
            state_->context.selection.Available().Remove({typed, ""});
            ShowEntries();
        }
        state_->destination = accepted;
    } else {
        findChild<QLineEdit*>("DirectoryEdit")->setFocus();
    }
    aktualisieren();
    state_->destinationChecked = true;
}

// Switching the box either way discards the destination and ends a running pick. Switching it on
// needs an empty selection; otherwise a message follows and the box is unchecked again. If the
// selection is empty, pick mode begins and lasts until a click in the left tree, an accepted typed
// name, another switch of the box or the closing of the window.
void TExportForm::InternalToggled(bool on) {
    auto* box = findChild<QCheckBox*>("InternMoveCheckBox");
    const char lang = state_->context.lang;
    state_->destination.clear();
    state_->pickMode = false;
    unsetCursor();
    if (on && !state_->context.selection.Selected().Empty()) {
        Message(std::string(kSelectionNotEmpty.In(lang)), MsgKind::Information);
        box->setChecked(false);
    } else if (on) {
        Message(std::string(kPickInternal.In(lang)), MsgKind::Confirmation);
        state_->pickMode = true;
        setCursor(Qt::PointingHandCursor);
    }
    aktualisieren();
}

// Ends pick mode with the first click, whether or not it hit a usable entry. Only a root that is
// not permanent can be the destination; any other click clears the destination and unchecks the
// box, so that the user has to start again.
void TExportForm::PickFromTree() {
    const std::optional<EntryRef> node = SelectedEntry(*Tree("TreeView1"));
    const char lang = state_->context.lang;
    state_->pickMode = false;
    unsetCursor();
    if (node && node->IsRoot() && !node->IsPermanent()) {
        // With "/dl/" as download directory and the root "a", this gives "/dl/a/".
        state_->destination = WithSeparator(state_->context.downloadDir + node->root);
        Message(PickedDirectoryMessage(node->root, lang), MsgKind::Information);
        // Taken off the available entries so that the destination cannot be selected for export
        // into itself.
        state_->context.selection.Available().Remove(*node);
        ShowEntries();
    } else {
        state_->destination.clear();
        findChild<QCheckBox*>("InternMoveCheckBox")->setChecked(false);
        Message(std::string(kPickedInvalid.In(lang)), MsgKind::Information);
    }
    state_->destinationChecked = true;
    aktualisieren();
}

// Moves the left tree's selected entry, a root or a child, into the selection. The button, a
// double-click, the Right key and a dropped link all come here, so a rule added here holds for
// each of them.
void TExportForm::SpeedButton1Click() {
    if (Searched(SearchSide::Available, "TreeView1")) return;
    const std::optional<EntryRef> node = SelectedEntry(*Tree("TreeView1"));
    if (!node) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool internal = findChild<QCheckBox*>("InternMoveCheckBox")->isChecked();
    const auto result = state_->context.selection.Add(*node, Action(), internal);
    // Restored before the refusal is reported, so that the message does not appear under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    // A refused entry is reported without a redraw.
    if (result == ExportSelection::AddResult::PermanentRefused)
        return Message(std::string(kPermanentNotInternal.In(state_->context.lang)), MsgKind::Error);
    ShowEntries();
}

void TExportForm::SpeedButton2Click() {
    if (Searched(SearchSide::Selected, "TreeView2")) return;
    const std::optional<EntryRef> node = SelectedEntry(*Tree("TreeView2"));
    if (!node) return;
    // Takes a root or a child out of the selection, whichever is current in the right tree.
    state_->context.selection.Remove(*node);
    ShowEntries();
}

void TExportForm::WeiterButtonClick() {
    // Action, destination and box are read once, before the export starts.
    const ExportRun run{Action(), state_->destination,
                        findChild<QCheckBox*>("InternMoveCheckBox")->isChecked()};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Blocks a second start during the run; ShowEntries below enables the button again if entries
    // remain selected.
    findChild<QPushButton*>("WeiterButton")->setEnabled(false);
    const ExportOutcome outcome =
        tramel::WeiterButtonClick(state_->context.selection, run, state_->context.prompter,
                                  state_->context.lang, state_->context.hooks);
    QApplication::restoreOverrideCursor();
    ShowEntries();
    // A finished export can have changed the free space, which aktualisieren reads anew.
    if (outcome == ExportOutcome::Done) aktualisieren();
}

void TExportForm::ShowSize() {
    const ExportSelection& selection = state_->context.selection;
    findChild<QLabel*>("GroesseLabel")->setText(Q(shortInttostr(selection.Size()) + "Bytes"));
    // With nothing selected there is nothing to act on, so the export cannot be started.
    findChild<QPushButton*>("WeiterButton")->setEnabled(!selection.Selected().Empty());
}

void TExportForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Before Bind there is no state to show.
    if (!state_) return;
    findChild<QLabel*>("GroesseLabel")->setText("0 Bytes");
    aktualisieren();
}

void TExportForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    unsetCursor();
    // An unfinished pick must not survive closing, or the first click after reopening would be
    // taken as a destination.
    if (state_) state_->pickMode = false;
    // Does not emit clicked, so InternalToggled does not run and the stored destination is kept.
    findChild<QCheckBox*>("InternMoveCheckBox")->setChecked(false);
    emit closed();
}

void TExportForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    auto* splitter = findChild<QSplitter*>("Splitter1");
    // Shares the width anew on each resize, replacing a division the user dragged. At a width of
    // 445 the left pane gets 222 - 18 = 204 and the middle 40; the right gets the rest of the
    // splitter. The lower bound of 0 covers very narrow windows.
    const int half = std::max(0, width() / 2 - 18);
    splitter->setSizes({half, 40, std::max(0, splitter->width() - half - 40)});
}

// Keys of the trees: Right on an available import and Delete on a selected entry move it, Tab goes to
// the other tree.
bool TExportForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The filter is installed on the two trees only, so a key that is not from TreeView1 comes
    // from TreeView2.
    const bool available = watched == Tree("TreeView1");
    if (key == Qt::Key_Tab) {
        Tree(available ? "TreeView2" : "TreeView1")->setFocus();
        // True consumes the key, so that Qt does not move the focus on once more.
        return true;
    }
    if (available && key == Qt::Key_Right) {
        const std::optional<EntryRef> node = SelectedEntry(*Tree("TreeView1"));
        // False passes the key on to the tree, where Right opens a root as usual.
        if (!node || node->IsRoot()) return false;
        SpeedButton1Click();
        return true;
    }
    if (!available && key == Qt::Key_Delete) {
        SpeedButton2Click();
        return true;
    }
    return false;
}

}  // namespace tramel
