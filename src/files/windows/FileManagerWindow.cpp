/*
 * Lays out the small tool window and turns its clicks and drops into calls on the file manager. A
 * dropped link goes to deletion or, by way of the file it stands for, to the rename dialog; a
 * plain click on either drop button only explains how to use it. Showing and closing are passed to
 * the manager first and then emitted as signals. The buttons do nothing until Bind has run, while
 * showing and closing also work without it.
 */
#include "files/windows/FileManagerWindow.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include "files/FileManager.h"
#include "files/FileTexts.h"
#include "files/windows/RenameDialog.h"
#include "files/windows/ReportLinkDrop.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

TDateiForm::TDateiForm(QWidget* parent) : QWidget(parent) {
    setObjectName("DateiForm");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    // The size follows from the controls: 4 + 74 + 4 + 74 + 4 = 160 across, and the check box ends
    // at 60 + 18 = 78, 4 above the bottom edge.
    setFixedSize(160, 82);
    // The German captions ("Umbenennen") need a little less than the usual size to fit the buttons.
    QFont smaller = font();
    smaller.setPointSizeF(smaller.pointSizeF() * 0.85);
    setFont(smaller);
    Place<QPushButton>(this, "renameButton", {4, 4, 74, 26});
    Place<QPushButton>(this, "deleteButton", {82, 4, 74, 26});
    Place<QPushButton>(this, "ExportButton", {4, 34, 74, 22});
    Place<QPushButton>(this, "ReportButton", {82, 34, 74, 22});
    auto* autoReport = Place<QCheckBox>(this, "AutoReportCheckBox", {84, 60, 72, 18});
    autoReport->setText("auto");
    autoReport->setChecked(true);
    ApplyTexts(this, TextSet::BuiltIn);
}

// Call once, since each call adds connections and drop handlers. Only addresses are kept, so
// `lang` is read afresh for every message and follows a later change of language.
void TDateiForm::Bind(FileManager& manager, TRenameForm& renameDialog, Prompter& prompter, const char& lang) {
    manager_ = &manager;
    renameDialog_ = &renameDialog;
    prompter_ = &prompter;
    lang_ = &lang;
    auto* rename = findChild<QPushButton*>("renameButton");
    auto* erase = findChild<QPushButton*>("deleteButton");
    connect(rename, &QPushButton::clicked, this, [this] { Inform(kRenameHowTo); });
    connect(erase, &QPushButton::clicked, this, [this] { Inform(kDeleteHowTo); });
    connect(findChild<QPushButton*>("ExportButton"), &QPushButton::clicked, this,
            &TDateiForm::exportRequested);
    connect(findChild<QPushButton*>("ReportButton"), &QPushButton::clicked, this,
            [this] { manager_->ReportNow(); });
    // The drop handler is a child of the button and is deleted with it.
    new ReportLinkDrop(*erase, [this](const DroppedLink& link) {
        // Both buttons are off while the deletion runs, so neither takes a click or another drop
        // if events are handled meanwhile.
        SetDropButtonsEnabled(false);
        manager_->deletelink(link);
        SetDropButtonsEnabled(true);
    });
    new ReportLinkDrop(*rename, [this](const DroppedLink& link) {
        const std::optional<std::string> file = manager_->renamelink(link);
        if (file) renameDialog_->Ask(*file, *this);
        SetDropButtonsEnabled(true);
    });
}

bool TDateiForm::AutoReport() const {
    return findChild<QCheckBox*>("AutoReportCheckBox")->isChecked();
}

void TDateiForm::SetAutoReport(bool on) {
    findChild<QCheckBox*>("AutoReportCheckBox")->setChecked(on);
}

void TDateiForm::SetReportButtonEnabled(bool enabled) {
    findChild<QPushButton*>("ReportButton")->setEnabled(enabled);
}

void TDateiForm::SetDropButtonsEnabled(bool enabled) {
    for (const char* name : {"renameButton", "deleteButton"})
        findChild<QPushButton*>(name)->setEnabled(enabled);
}

void TDateiForm::Inform(const Bilingual& howTo) {
    prompter_->MessageDialog(std::string(howTo.In(*lang_)), MsgKind::Information, *lang_, mbOK);
}

void TDateiForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (manager_) manager_->Shown();
    emit shown();
}

void TDateiForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (manager_) manager_->Closing();
    emit closed();
}

void TDateiForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    // close() sends Escape through closeEvent, so the manager and the listeners hear of it as with
    // the title bar's button.
    close();
}

void TDateiForm::contextMenuEvent(QContextMenuEvent* event) {
    if (helpMenu_) helpMenu_->popup(event->globalPos());
}

}  // namespace tramel
