/*
 * Runs a modal search that moves matching entries between the two sides of an export selection.
 * Bind has to come before Ask, because the search uses the pointers it stores. Ask keeps a request
 * without its text and opens the dialog; a click on OK or Return completes a copy of that request
 * and hands it to SearchAndMove. While that runs, its callback lets Qt handle events, so that
 * Cancel can set the stop flag.
 */
#include "files/windows/ExportSearchDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "files/FileTexts.h"
#include "ui/Prompter.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

Texportsearchform::Texportsearchform(QWidget* parent) : QDialog(parent) {
    setObjectName("exportsearchform");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(272, 127);
    Place<QLabel>(this, "Label1", {10, 8, 252, 16});
    Place<QLineEdit>(this, "Searchedit", {10, 26, 252, 22});
    Place<QLabel>(this, "Label2", {10, 56, 80, 16});
    Place<QRadioButton>(this, "RadioButton1", {90, 54, 172, 18})->setChecked(true);
    Place<QRadioButton>(this, "RadioButton2", {90, 72, 172, 18});
    Place<QPushButton>(this, "OKButton", {54, 98, 80, 24});
    Place<QPushButton>(this, "CancelButton", {138, 98, 80, 24});
    ApplyTexts(this, TextSet::BuiltIn);
}

// Stores addresses only, so all three objects must outlive the dialog's use; `lang` is read anew
// for each message. Call it once, since another call would connect the buttons a second time.
void Texportsearchform::Bind(ExportSelection& selection, Prompter& prompter, const char& lang) {
    selection_ = &selection;
    prompter_ = &prompter;
    lang_ = &lang;
    connect(findChild<QPushButton*>("OKButton"), &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(findChild<QLineEdit*>("Searchedit"), &QLineEdit::returnPressed, this,
            [this] { OKButtonClick(); });
    connect(findChild<QPushButton*>("CancelButton"), &QPushButton::clicked, this, [this] {
        stop_ = true;
        reject();
    });
}

void Texportsearchform::Ask(SearchSide side, const std::string& selectedRoot, ExportAction action,
                            bool internal, const QWidget& over) {
    request_ = {side, "", selectedRoot, action, internal};
    if (!placed_) {
        // Centres the dialog the first time only; later it stays where the user left it. Over a
        // frame 445 wide at left 100, the 272 wide dialog starts at 100 + 173 / 2 = 186.
        const QRect window = over.frameGeometry();
        move(window.left() + (window.width() - width()) / 2, window.top() + (window.height() - height()) / 2);
        placed_ = true;
    }
    auto* onlySelected = findChild<QRadioButton*>("RadioButton2");
    // Without a selected root there is nothing to limit the search to, so the choice is disabled
    // and the other one checked.
    onlySelected->setEnabled(!selectedRoot.empty());
    (selectedRoot.empty() ? findChild<QRadioButton*>("RadioButton1") : onlySelected)->setChecked(true);
    findChild<QPushButton*>("OKButton")->setEnabled(true);
    findChild<QLineEdit*>("Searchedit")->setFocus();
    exec();
}

void Texportsearchform::OKButtonClick() {
    const std::string text = findChild<QLineEdit*>("Searchedit")->text().toStdString();
    if (text.empty()) return;
    SearchRequest request = request_;
    request.text = text;
    // An empty `onlyRoot` lifts the limit to the selected root.
    if (!findChild<QRadioButton*>("RadioButton2")->isChecked()) request.onlyRoot.clear();
    stop_ = false;
    auto* start = findChild<QPushButton*>("OKButton");
    start->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool searched = SearchAndMove(*selection_, request, [this] {
        QApplication::processEvents();
        return !stop_;
    });
    QApplication::restoreOverrideCursor();
    start->setEnabled(true);
    if (!searched) {
        prompter_->MessageDialog(std::string(kNoMatchingEntries.In(*lang_)), MsgKind::Information, *lang_,
                                 mbOK);
        // Returns without accept(), so that another text can be tried with the same stored
        // request.
        return;
    }
    accept();
}

}  // namespace tramel
