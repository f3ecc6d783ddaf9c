// The "types" page of the configuration window: the check list of the file-type table and the editor
// of one row.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "config/FileTypeRows.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/FileTypeEditor.h"
#include "ui/windows/TopWindow.h"

namespace tramel {

// Hooks the list and its three buttons to the handlers below. Double-clicking a row does the same
// as the typeProperties button.
void TForm1::ConnectFileTypes() {
    connect(types_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // itemChanged also fires when code sets an item's text or check state, so showing_ keeps
        // such changes from reaching CheckFileType as if the user had clicked.
        if (showing_ || !context_) return;
        CheckFileType(context_->config, static_cast<std::size_t>(types_->row(item)),
                      item->checkState() == Qt::Checked, context_->prompter, context_->language);
        ShowSelectedPatterns();
    });
    connect(types_, &QListWidget::itemDoubleClicked, this, [this] { typePropertiesClick(); });
    connect(Find<QPushButton>("addType"), &QPushButton::clicked, this, [this] { addTypeClick(); });
    connect(Find<QPushButton>("deleteType"), &QPushButton::clicked, this, [this] { deleteTypeClick(); });
    connect(Find<QPushButton>("typeProperties"), &QPushButton::clicked, this,
            [this] { typePropertiesClick(); });
}

// Rebuilds the list from the record so that list row n stands for FileTypes[n], the index every
// handler here uses. Each item is already in the list when its check state is set, so itemChanged
// is emitted and only showing_ keeps the handler out.
void TForm1::ShowFileTypes() {
    const TConfiguration& config = context_->config;
    types_->clear();
    for (std::size_t row = 0; row < config.FileTypes.size(); ++row) {
        auto* item = new QListWidgetItem(QString::fromStdString(FileTypeName(config.FileTypes[row])), types_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // CheckedTypes may be shorter than FileTypes; rows past its end show unchecked. With five
        // types and three flags, rows 3 and 4 are unchecked.
        const bool checked = row < config.CheckedTypes.size() && config.CheckedTypes[row];
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    ShowSelectedPatterns();
}

void TForm1::ShowSelectedPatterns() {
    auto* label = Find<QLabel>("Label12");
    const QString patterns = QString::fromStdString(context_->config.SelectedPatterns);
    label->setText(patterns);
    label->setToolTip(patterns);
}

// The record gets its row first; if that is refused, the list stays as it was. The new item has no
// text until OKButtonClick copies the confirmed name into it.
void TForm1::addTypeClick() {
    if (!context_ || !AddFileTypeRow(context_->config, context_->prompter, context_->language)) return;
    showing_ = true;
    auto* item = new QListWidgetItem(QString(), types_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    showing_ = false;
    // typePropertiesClick edits the current row, so the new item has to be current before the
    // call.
    types_->setCurrentItem(item);
    typePropertiesClick();
}

void TForm1::deleteTypeClick() {
    const int row = types_->currentRow();
    if (!context_ || row < 0) return;
    if (!DeleteFileTypeRow(context_->config, static_cast<std::size_t>(row), context_->prompter,
                           context_->language))
        return;
    // takeItem hands ownership to the caller, so the item must be deleted here.
    delete types_->takeItem(row);
    ShowSelectedPatterns();
}

void TForm1::typePropertiesClick() {
    const int row = types_->currentRow();
    if (!context_ || !editor_ || row < 0) return;
    // OK and cancel work on this remembered row. The window is disabled while the editor is open,
    // which keeps the user from changing the list and shifting the index.
    editedRow_ = row;
    const std::string& text = context_->config.FileTypes[static_cast<std::size_t>(row)];
    editor_->Edit(QString::fromStdString(FileTypeName(text)), QString::fromStdString(FileTypePatterns(text)));
    TopWindow(*editor_, context_->config.StayOnTop);
    setEnabled(false);
    editor_->show();
    editor_->raise();
}

// Confirms the edited row. A missing name or type puts the focus on the field concerned, and a
// refusal simply returns; in all three cases the editor stays open and this window stays disabled.
void TForm1::OKButtonClick() {
    const QString name = editor_->Name();
    const RowEdit result = ConfirmFileTypeRow(context_->config, static_cast<std::size_t>(editedRow_),
                                              name.toStdString(), editor_->Patterns().toStdString(),
                                              context_->store, context_->prompter, context_->language);
    if (result == RowEdit::NoName) return editor_->FocusName();
    if (result == RowEdit::NoType) return editor_->FocusPatterns();
    if (result == RowEdit::Refused) return;
    if (QListWidgetItem* item = types_->item(editedRow_); item && item->text() != name) {
        showing_ = true;
        item->setText(name);
        showing_ = false;
    }
    setEnabled(true);
    ShowSelectedPatterns();
    editor_->hide();
}

// When CancelFileTypeRow returns true the list item goes as well; otherwise the row stays with its
// old text.
void TForm1::cancelButtonClick() {
    if (CancelFileTypeRow(context_->config, static_cast<std::size_t>(editedRow_)))
        delete types_->takeItem(editedRow_);
    setEnabled(true);
    editor_->hide();
}

}  // namespace tramel
