/*
 * Shows the permanent links as a list and carries out adding, editing, activating and deleting
 * them. Row i of the list stands for line i of the section in the shared context, and each handler
 * that adds or removes a row does the same to the lines. SetUp must run before the list can be
 * used, then loadpermanentlist fills it from the file. Editing is handed to a separate window:
 * this one is disabled until the editor's saved or cancelled signal arrives. Deletions and
 * activation changes are written to the file at once through Store.
 */
#include "pages/windows/PermanentLinksWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "pages/permanent/PermanentLinksEditing.h"
#include "pages/permanent/PermanentLinksFormat.h"
#include "pages/permanent/PermanentLinksStore.h"
#include "pages/permanent/PermanentLinksTexts.h"
#include "pages/windows/PermanentLinkDrops.h"
#include "pages/windows/PermanentLinkEditor.h"
#include "ui/windows/DialogText.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

// A click never lands on the gray state: that one only tells that the selected rows differ.
class ActivationBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {
        // From the gray state a click leads to Checked, so the first click on a mixed selection
        // activates all its rows.
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

Qt::CheckState CheckStateOf(ActivationState state) {
    switch (state) {
        case ActivationState::Checked:
            return Qt::Checked;
        case ActivationState::Grayed:
            return Qt::PartiallyChecked;
        // Covers the disabled state as well: with no usable selection the box is shown empty, and
        // ListView1Click grays it out separately.
        default:
            return Qt::Unchecked;
    }
}

}  // namespace

TLinkForm::TLinkForm(QWidget* parent) : QWidget(parent) {
    setObjectName("LinkForm");
    setWindowTitle("Links");
    resize(480, 260);

    auto* layout = new QVBoxLayout(this);
    list_ = Named(new QTreeWidget(this), "ListView1");
    list_->setColumnCount(3);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setSectionsClickable(false);
    // Grid lines between the cells, as a report list shows them.
    // Styling the items replaces their whole look, so the selection gets its colours back here.
    list_->setStyleSheet(
        "QTreeWidget::item { border: 1px solid #d0d0d0; }"
        "QTreeWidget::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
    list_->setColumnWidth(0, 220);
    list_->setColumnWidth(1, 140);
    layout->addWidget(list_);

    auto* row = new QHBoxLayout();
    load_ = Named(new QPushButton(this), "LoadButton");
    add_ = Named(new QPushButton(this), "addToList");
    delete_ = Named(new QPushButton(this), "deleteButton");
    row->addWidget(load_);
    row->addWidget(add_);
    row->addWidget(delete_);
    row->addStretch();
    activated_ = Named(new ActivationBox(this), "ActivatedCheckBox");
    activated_->setTristate(true);
    activated_->setEnabled(false);  // enabled once rows are selected
    row->addWidget(activated_);
    // Two boxes of another use of this window, not shown here.
    Named(new QCheckBox(this), "LoadExtraCheckBox")->hide();
    Named(new QCheckBox(this), "AutoLoadCheckBox")->hide();
    layout->addLayout(row);

    ApplyTexts(this, TextSet::BuiltIn);

    connect(load_, &QPushButton::clicked, this, [this] {
        // Looked up at the time of the click, because SetUp supplies the function only after the
        // constructor has connected the button.
        if (loadSelected_) loadSelected_(SelectedRows());
    });
    connect(add_, &QPushButton::clicked, this, &TLinkForm::addToListClick);
    connect(delete_, &QPushButton::clicked, this, &TLinkForm::deleteButtonClick);
    connect(activated_, &QCheckBox::clicked, this, &TLinkForm::ActivatedCheckBoxClick);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &TLinkForm::ListView1DblClick);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &TLinkForm::ListView1Click);
    list_->installEventFilter(this);
    // The tree receives key presses itself, but mouse presses go to its viewport, so both need the
    // filter.
    list_->viewport()->installEventFilter(this);
    activated_->installEventFilter(this);
    new LinkDropTarget(list_, [this](const DroppedLink& link) { DropURLTarget1Drop(link.url, link.title); });
}

void TLinkForm::SetUp(PermanentWindowContext context, TNewLinkForm& editor,
                      std::function<void(const std::vector<size_t>&)> loadSelected) {
    context_.emplace(std::move(context));
    editor_ = &editor;
    loadSelected_ = std::move(loadSelected);
    // The editor gets a pointer to the context inside context_, so the context has to be in place
    // first and this window must stay alive as long as the editor uses it. SetUp is meant for one
    // call: a second one would connect the signals again, and each would arrive twice.
    editor.SetUp(&*context_);
    connect(&editor, &TNewLinkForm::saved, this, &TLinkForm::EditorSaved);
    connect(&editor, &TNewLinkForm::cancelled, this, &TLinkForm::EditorCancelled);
}

bool TLinkForm::loadpermanentlist() {
    if (!context_) return false;
    PermanentSection& permanent = context_->permanent;
    // Replaces the section in memory, so changes not yet written to the file are lost here.
    permanent = LoadPermanentLinks(context_->configFileName, context_->secrets);
    ApplyTexts(this, SwitchTextSet(context_->language));
    // Holds back repainting until all rows are in.
    list_->setUpdatesEnabled(false);
    list_->clear();
    for (const std::string& line : permanent.lines) {
        const TPermanentLink link = ReadPermanentLink(line);
        AddRow(Q(ShownAddress(link.address)), Q(link.pattern), Q(link.title));
    }
    list_->setUpdatesEnabled(true);
    return true;
}

void TLinkForm::showpermanentlinks1Click() {
    // While a line is being edited the list stays as it is: reading it again would lose the edit.
    if (!editor_ || !editor_->isVisible()) loadpermanentlist();
    activated_->setEnabled(false);
    show();
    raise();
    activateWindow();
}

std::vector<size_t> TLinkForm::SelectedRows() const {
    std::vector<size_t> rows;
    // Walking by index gives the rows in ascending order, whatever order the user selected them
    // in.
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->isSelected()) rows.push_back(static_cast<size_t>(i));
    return rows;
}

void TLinkForm::AddRow(const QString& url, const QString& directory, const QString& name) {
    new QTreeWidgetItem(list_, {url, directory, name});
}

void TLinkForm::addToListClick() {
    if (!context_) return;
    const char lang = context_->language;
    // The editor's current fields are read before Open replaces them, as they are an input for the
    // new entry's fields.
    const LinkEditorFields fields =
        NewEditorFields(editor_->Fields(), context_->config, context_->downloadDir);
    list_->clearSelection();
    AddRow(Q(kNewEntryCaption.In(lang)), Q(kNewEntryDirectory.In(lang)), Q(kNewEntryName.In(lang)));
    list_->topLevelItem(list_->topLevelItemCount() - 1)->setSelected(true);
    PermanentSection& permanent = context_->permanent;
    // The new line stays empty and in memory only; EditorCancelled takes it out again without a
    // write.
    permanent.lines.emplace_back();
    // The flags hold one character per line and may be shorter than the list. Two lines with the
    // flags "i" become three lines with "iaa".
    if (permanent.inactiveFlags.size() < permanent.lines.size())
        permanent.inactiveFlags.resize(permanent.lines.size(), 'a');
    setEnabled(false);
    editor_->Open(fields, permanent.lines.size() - 1, true);
}

void TLinkForm::DropURLTarget1Drop(const std::string& url, const std::string& title) {
    addToListClick();
    // Comes after addToListClick because opening the editor fills its fields and would replace the
    // dropped address and title.
    editor_->TakeDroppedLink(url, title);
}

void TLinkForm::ListView1DblClick() {
    const std::vector<size_t> rows = SelectedRows();
    if (!context_ || rows.empty()) return;
    // With several rows selected, the topmost one is opened.
    const size_t index = rows.front();
    if (index >= context_->permanent.lines.size()) return;
    // The plain password goes only into this copy for the editor; the line in the section keeps
    // its protected form.
    const std::string line = RevealPermanentLogin(context_->permanent.lines[index], context_->secrets);
    setEnabled(false);
    editor_->Open(EditorFieldsOfLine(line), index, false);
}

void TLinkForm::deleteButtonClick() {
    if (!context_) return;
    const char lang = context_->language;
    Prompter& prompter = context_->prompter;
    std::vector<size_t> rows = SelectedRows();
    if (rows.empty()) {
        prompter.MessageDialog(std::string(kNoEntriesChosen.In(lang)), MsgKind::Confirmation, lang, mbOK);
        return;
    }
    if (prompter.MessageDialog(std::string(kChosenEntriesDeleted.In(lang)), MsgKind::Warning, lang,
                               mbOK | mbCancel) != mrOk)
        return;
    DeletePermanentRows(context_->permanent, rows);
    // Sorts in descending order, because taking out a row moves the later ones up. For rows 1 and
    // 3, removing 1 first would turn 3 into 2, and the second removal would hit the wrong row.
    std::sort(rows.rbegin(), rows.rend());
    for (size_t row : rows) delete list_->takeTopLevelItem(static_cast<int>(row));
    // Runs after section and list have both changed, so a failed write leaves these two in step
    // while the file still has the old lines.
    Store([this] { SavePermanentLinks(context_->configFileName, context_->permanent); });
}

void TLinkForm::ListView1Click() {
    if (!context_) return;
    const ActivationState state = ActivationOf(context_->permanent, SelectedRows());
    // Setting the state is no click: the box's reaction runs on clicks only.
    activated_->setEnabled(state != ActivationState::Disabled);
    activated_->setCheckState(CheckStateOf(state));
}

void TLinkForm::ActivatedCheckBoxClick() {
    const std::vector<size_t> rows = SelectedRows();
    if (!context_ || rows.empty()) return;
    // When the click is reported the box already shows its new state, and that state is applied to
    // all selected rows.
    SetActivation(context_->permanent, rows, activated_->checkState() == Qt::Checked);
    // Writes the flags alone, leaving the stored lines as they are in the file.
    Store([this] { SaveInactiveFlags(context_->configFileName, context_->permanent.inactiveFlags); });
}

void TLinkForm::EditorSaved(size_t tag, const QString& url, const QString& directory, const QString& title) {
    // `tag` still names the right row, since this window was disabled during the edit and no row
    // could be added or deleted by the user.
    if (QTreeWidgetItem* row = list_->topLevelItem(static_cast<int>(tag))) {
        row->setText(0, url);
        row->setText(1, directory);
        row->setText(2, title);
    }
    setEnabled(true);
}

void TLinkForm::EditorCancelled(size_t tag, bool newEntry) {
    // An existing entry keeps its row and line when the edit is cancelled; only a new one is
    // removed from both.
    if (newEntry) {
        delete list_->takeTopLevelItem(static_cast<int>(tag));
        DeletePermanentRows(context_->permanent, {tag});
    }
    setEnabled(true);
    // The removed row may have been the selected one, so the activation box is worked out again
    // from what is left.
    ListView1Click();
}

// A failed write is said, and the list stays as the window shows it.
void TLinkForm::Store(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::filesystem::filesystem_error& error) {
        const char lang = context_->language;
        context_->prompter.MessageDialog(std::string(kPermanentListNotSaved.In(lang)) + error.what(),
                                         MsgKind::Error, lang, mbOK);
    }
}

// Keys of the list: Enter opens, "a" activates, "i", "n" and "x" deactivate, Delete deletes, Esc closes.
bool TLinkForm::ListKey(int key, const QString& text) {
    // Returning true ends the handling of the key; false lets the tree act on it, as for the arrow
    // keys.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ListView1Click();
        ListView1DblClick();
        return true;
    }
    if (key == Qt::Key_Delete) {
        deleteButtonClick();
        return true;
    }
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    // Compares the typed text, not the key code, in lower case, so "A" works like "a".
    const QString letter = text.toLower();
    if (letter != "a" && letter != "i" && letter != "n" && letter != "x") return false;
    // With the box disabled the letter changes nothing but is still consumed, which keeps the tree
    // from starting its own search by typed letters.
    if (activated_->isEnabled()) {
        activated_->setCheckState(letter == "a" ? Qt::Checked : Qt::Unchecked);
        // Called by hand, because setting the state from code sends no clicked signal.
        ActivatedCheckBoxClick();
    }
    return true;
}

bool TLinkForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return ListKey(key->key(), key->text());
    }
    // The type is tested first, as the cast to a mouse event is valid only for mouse events.
    const bool rightClick = event->type() == QEvent::MouseButtonPress &&
                            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    // Without a help function the right click goes on to its usual handling.
    if (rightClick && (watched == list_->viewport() || watched == activated_) && context_ &&
        context_->showHelp) {
        context_->showHelp();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tramel
