#include "ui/windows/BandwidthDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/Texts.h"
#include "ui/windows/DialogText.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

constexpr Bilingual kBandwidthCaption{"Bandwidth limit", "Bandbreite begrenzen"};
constexpr Bilingual kBandwidthPrompt{"kB a second that all transfers of the run receive together at most:",
                                     "kB je Sekunde, die alle Übertragungen des Laufs zusammen höchstens "
                                     "empfangen:"};
constexpr Bilingual kNoLimit{"no limit", "unbegrenzt"};
constexpr int kMostKBps = 10000000;  // the configuration window's bound

}  // namespace

BandwidthDialog::BandwidthDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("BandwidthDialog");
    prompt_ = new QLabel(this);
    field_ = Named(new QSpinBox(this), "BandwidthSpinEdit");
    field_->setRange(0, kMostKBps);
    field_->setSingleStep(50);
    field_->setSuffix(" kB/s");
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setObjectName("BandwidthOk");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(field_);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, [this] {
        field_->interpretText();  // a number typed without Enter counts too
        if (onLimit_) onLimit_(field_->value());
    });
}

void BandwidthDialog::Ask(int kBps, char lang) {
    setWindowTitle(Q(kBandwidthCaption.In(lang)));
    prompt_->setText(Q(kBandwidthPrompt.In(lang)));
    field_->setSpecialValueText(Q(kNoLimit.In(lang)));
    buttons_->button(QDialogButtonBox::Ok)->setText(Q(kOkCaption.In(lang)));
    buttons_->button(QDialogButtonBox::Cancel)->setText(Q(kCancelCaption.In(lang)));
    field_->setValue(kBps);
    field_->selectAll();
    field_->setFocus();
    open();
}

}  // namespace tramel
