/*
 * Stacks a prompt, a field supplied by the derived class and the two buttons in one column. The
 * constructor wires them once without texts; Open fills in the texts at each showing, so the
 * language may differ from one opening to the next.
 */
#include "ui/windows/OneQuestionDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/windows/DialogText.h"

namespace tramel {

OneQuestionDialog::OneQuestionDialog(QWidget* parent, const char* name, QWidget* field, const char* okName)
    : QDialog(parent), field_(field) {
    setObjectName(name);
    prompt_ = new QLabel(this);
    // The window now owns the field and deletes it, so it must be allocated with new.
    field_->setParent(this);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setObjectName(okName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(field_);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void OneQuestionDialog::Open(const Bilingual& caption, const Bilingual& prompt, char lang) {
    setWindowTitle(Q(caption.In(lang)));
    prompt_->setText(Q(prompt.In(lang)));
    buttons_->button(QDialogButtonBox::Ok)->setText(Q(kOkCaption.In(lang)));
    buttons_->button(QDialogButtonBox::Cancel)->setText(Q(kCancelCaption.In(lang)));
    field_->setFocus();
    // Returns at once, before the user has answered.
    open();
}

}  // namespace tramel
