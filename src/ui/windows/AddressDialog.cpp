/*
 * Builds the dialog that asks for an address and hands the trimmed text to the handler set through
 * OnAddress. Ask fills the field and opens the window; the answer arrives later, through the
 * accepted signal.
 */
#include "ui/windows/AddressDialog.h"

#include <QLineEdit>

#include "ui/Texts.h"
#include "ui/windows/DialogText.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

constexpr Bilingual kAddressCaption{"Import an address", "Adresse importieren"};
constexpr Bilingual kAddressPrompt{"Address of the page to import:", "Adresse der zu importierenden Seite:"};
constexpr int kFieldWidth = 420;

}  // namespace

AddressDialog::AddressDialog(QWidget* parent)
    : OneQuestionDialog(parent, "AddressDialog", Named(new QLineEdit, "AddressEdit"), "AddressOk"),
      field_(findChild<QLineEdit*>("AddressEdit")) {
    // The base constructor has to adopt the new edit first, or findChild yields null here.
    field_->setMinimumWidth(kFieldWidth);
    connect(this, &QDialog::accepted, this, [this] {
        const std::string text = field_->text().trimmed().toStdString();
        // A field of blanks trims to empty, so confirming it calls no handler.
        if (!text.empty() && onAddress_) onAddress_(text);
    });
}

void AddressDialog::Ask(const std::string& prefill, char lang) {
    field_->setText(Q(prefill));
    field_->selectAll();
    Open(kAddressCaption, kAddressPrompt, lang);
}

}  // namespace tramel
