/*
 * Builds the dialog that changes the bandwidth limit during a run. Ask loads the current limit and
 * opens the window; confirming it passes the number in the field to the OnLimit handler, while
 * cancelling passes nothing.
 */
#include "ui/windows/BandwidthDialog.h"

#include <QSpinBox>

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

BandwidthDialog::BandwidthDialog(QWidget* parent)
    : OneQuestionDialog(parent, "BandwidthDialog", Named(new QSpinBox, "BandwidthSpinEdit"), "BandwidthOk"),
      field_(findChild<QSpinBox*>("BandwidthSpinEdit")) {
    // Qt shows the special value text at the minimum, so the range must start at 0 for "no limit"
    // to stand for 0.
    field_->setRange(0, kMostKBps);
    field_->setSingleStep(50);
    field_->setSuffix(" kB/s");
    connect(this, &QDialog::accepted, this, [this] {
        field_->interpretText();  // a number typed without Enter counts too
        if (onLimit_) onLimit_(field_->value());
    });
}

void BandwidthDialog::Ask(int kBps, char lang) {
    // Set at each opening, because the language may have changed since the last one.
    field_->setSpecialValueText(Q(kNoLimit.In(lang)));
    field_->setValue(kBps);
    field_->selectAll();
    Open(kBandwidthCaption, kBandwidthPrompt, lang);
}

}  // namespace tramel
