/*
 * Asks for a new import directory name and passes it to the file manager. Ask stores the page's
 * file, fills in the present name and blocks until the dialog closes; meanwhile BitBtn1Click
 * checks the text and renames, working on that stored file. Bind must have run before Ask, as it
 * connects the buttons and sets the manager that does the work.
 */
#include "files/windows/RenameDialog.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include "files/FileManager.h"
#include "reports/DirectoryLists.h"
#include "ui/Prompter.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

// The name of the directory holding `file`.
std::string ImportDirectoryName(const std::string& file) {
    // "/d/day/import/page.htm" becomes "/d/day/import/", then "/d/day/import" without its
    // separator; cutting the 7 characters of "/d/day/" leaves "import". An empty directory part
    // gives an empty name.
    std::string dir = StripFileName(file);
    if (!dir.empty()) dir.pop_back();
    return dir.substr(StripFileName(dir).size());
}

// Below the middle of `above`, kept on the screen (30 pixels clear of its bottom edge).
QPoint PlaceBelow(const QWidget& above, QSize size) {
    const QScreen* screen = above.screen() ? above.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect frame = above.frameGeometry();
    // For a window 160 wide at 100 and a dialog 280 wide this is 100 + 80 - 140 = 40; from 20 it
    // would be -40 and becomes 0. The inner max keeps the upper bound from falling below 0, which
    // std::clamp does not allow.
    const int left = std::clamp(frame.left() + frame.width() / 2 - size.width() / 2, 0,
                                std::max(0, area.width() - size.width()));
    const int top =
        std::clamp(frame.top() + frame.height(), 0, std::max(0, area.height() - size.height() - 30));
    return {left, top};
}

}  // namespace

TRenameForm::TRenameForm(QWidget* parent) : QDialog(parent) {
    setObjectName("RenameForm");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(280, 124);
    Place<QLabel>(this, "Label1", {10, 8, 260, 16});
    Place<QLineEdit>(this, "Edit1", {10, 26, 260, 22});
    Place<QLabel>(this, "Label2", {10, 54, 260, 16});
    Place<QPushButton>(this, "BitBtn1", {54, 88, 80, 26});
    Place<QPushButton>(this, "BitBtn2", {146, 88, 80, 26});
    ApplyTexts(this, TextSet::BuiltIn);
}

void TRenameForm::Bind(FileManager& manager, Prompter& prompter, const char& lang) {
    manager_ = &manager;
    prompter_ = &prompter;
    lang_ = &lang;
    auto* edit = findChild<QLineEdit*>("Edit1");
    connect(findChild<QPushButton*>("BitBtn1"), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(edit, &QLineEdit::returnPressed, this, [this] { BitBtn1Click(); });
    connect(findChild<QPushButton*>("BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
}

void TRenameForm::Ask(const std::string& file, const QWidget& below) {
    file_ = file;
    auto* edit = findChild<QLineEdit*>("Edit1");
    edit->setText(QString::fromStdString(ImportDirectoryName(file)));
    edit->deselect();
    move(PlaceBelow(below, frameGeometry().size()));
    raise();
    edit->setFocus();
    exec();
}

void TRenameForm::BitBtn1Click() {
    if (file_.empty()) return;
    auto* edit = findChild<QLineEdit*>("Edit1");
    const std::string name = edit->text().toStdString();
    // An error leaves the dialog open with the typed text, so that it can be corrected; only a
    // name without an error reaches renaming.
    const std::string error = manager_->RenameNameError(file_, name);
    if (!error.empty()) {
        prompter_->MessageDialog(error, MsgKind::Error, *lang_, mbOK);
        edit->setFocus();
        return;
    }
    manager_->renaming(file_, name);
    accept();
}

void TRenameForm::contextMenuEvent(QContextMenuEvent* event) {
    if (helpMenu_) helpMenu_->popup(event->globalPos());
}

}  // namespace tramel
