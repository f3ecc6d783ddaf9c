#include "ui/windows/AddressDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Texts.h"
#include "ui/windows/DialogText.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

constexpr Bilingual kAddressCaption{"Import an address", "Adresse importieren"};
constexpr Bilingual kAddressPrompt{"Address of the page to import:", "Adresse der zu importierenden Seite:"};
constexpr int kFieldWidth = 420;

}  // namespace

AddressDialog::AddressDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("AddressDialog");
    prompt_ = new QLabel(this);
    field_ = Named(new QLineEdit(this), "AddressEdit");
    field_->setMinimumWidth(kFieldWidth);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setObjectName("AddressOk");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(field_);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, [this] {
        const std::string text = field_->text().trimmed().toStdString();
        if (!text.empty() && onAddress_) onAddress_(text);
    });
}

void AddressDialog::Ask(const std::string& prefill, char lang) {
    setWindowTitle(Q(kAddressCaption.In(lang)));
    prompt_->setText(Q(kAddressPrompt.In(lang)));
    buttons_->button(QDialogButtonBox::Ok)->setText(Q(kOkCaption.In(lang)));
    buttons_->button(QDialogButtonBox::Cancel)->setText(Q(kCancelCaption.In(lang)));
    field_->setText(Q(prefill));
    field_->selectAll();
    field_->setFocus();
    open();
}

}  // namespace tramel
