/*
 * Edits the five report colours directly in the configuration handed to Load. A click on a panel
 * selects a colour and loads its parts into the three spinners; a spinner step writes the colour
 * back as text and repaints the panels. The selected index ties these steps together, and it also
 * picks the configuration field, so the panels, the field table and the enum must keep the same
 * order.
 */
#include "ui/windows/ColourEditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

// Steps stop at the range's ends: 250 goes up to 255, not 258, and from there down to 247.
constexpr int kColourStep = 8;

QColor ToQColor(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

// A spinner the user moves with its arrows only, its field tinted with the colour part it edits.
QSpinBox* ColourSpinner(QWidget* parent, const char* name, QColor tint) {
    auto* spinner = Named(new QSpinBox(parent), name);
    spinner->setRange(0, 255);
    spinner->setSingleStep(kColourStep);
    // Just the inner edit is locked; a spin box that is itself read-only would refuse its arrows
    // as well.
    spinner->findChild<QLineEdit*>()->setReadOnly(true);
    QPalette palette = spinner->palette();
    palette.setColor(QPalette::Base, tint);
    palette.setColor(QPalette::Text, Qt::white);
    spinner->setPalette(palette);
    return spinner;
}

}  // namespace

ColourEditor::ColourEditor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    colorPanel_ = Named(new QWidget(this), "ColorPanel");
    // Without this the panel would not paint the Window colour that Paint gives it.
    colorPanel_->setAutoFillBackground(true);
    auto* panelLayout = new QVBoxLayout(colorPanel_);
    panelLayout->setSpacing(1);
    const char* names[kCount] = {"BackLabel", "LinkPanel", "ActivePanel", "VisitedPanel", "TextPanel"};
    const char* captions[kCount] = {"background", "links", "active", "visited", "text"};
    for (int i = 0; i < kCount; ++i) {
        panels_[i] = Named(new QLabel(captions[i], colorPanel_), names[i]);
        panels_[i]->setCursor(Qt::PointingHandCursor);
        // Labels have no clicked signal, so their mouse presses are caught in eventFilter.
        panels_[i]->installEventFilter(this);
        panelLayout->addWidget(panels_[i]);
    }
    colorPanel_->installEventFilter(this);
    layout->addWidget(colorPanel_, 1);

    auto* spinnerLayout = new QVBoxLayout;
    const char* spinnerNames[3] = {"RSpinEdit", "GSpinEdit", "BSpinEdit"};
    const QColor tints[3] = {QColor(0xC0, 0, 0), QColor(0, 0x80, 0), QColor(0, 0, 0xC0)};
    for (int i = 0; i < 3; ++i) {
        spinners_[i] = ColourSpinner(this, spinnerNames[i], tints[i]);
        connect(spinners_[i], &QSpinBox::valueChanged, this, [this] { SpinnerChanged(); });
        spinnerLayout->addWidget(spinners_[i]);
    }
    spinnerLayout->addStretch();
    layout->addLayout(spinnerLayout);
}

void ColourEditor::Load(TConfiguration& config) {
    // The address is kept, so the configuration must outlive its use here. It is set before Paint
    // and Select, which read colours through it.
    config_ = &config;
    Paint();
    Select(Background);
}

std::string TConfiguration::*ColourEditor::FieldOf(int which) const {
    // Indexed by Which: 1 (Link) gives ColLink, 3 (Visited) gives ColVLink.
    static constexpr std::string TConfiguration::*kFields[kCount] = {
        &TConfiguration::ColBack, &TConfiguration::ColLink, &TConfiguration::ColALink,
        &TConfiguration::ColVLink, &TConfiguration::ColText};
    return kFields[which];
}

Rgb ColourEditor::ColourOf(int which) const {
    // Dereferences config_ unchecked; callers reach this only once Load has set it.
    return ReportColour(*config_, FieldOf(which));
}

void ColourEditor::Select(int which) {
    if (!config_) return;
    selected_ = which;
    for (int i = 0; i < kCount; ++i) {
        QFont font = panels_[i]->font();
        font.setBold(i == which);
        panels_[i]->setFont(font);
    }
    setcolor(ColourOf(which));
}

void ColourEditor::setcolor(Rgb colour) {
    // Loading a colour is no edit: the stored text stays as it was written.
    for (QSpinBox* spinner : spinners_) spinner->blockSignals(true);
    // Three setValue calls with signals on would run SpinnerChanged up to three times, storing
    // mixtures of the old and the new colour.
    spinners_[0]->setValue(colour.red);
    spinners_[1]->setValue(colour.green);
    spinners_[2]->setValue(colour.blue);
    for (QSpinBox* spinner : spinners_) spinner->blockSignals(false);
}

void ColourEditor::SpinnerChanged() {
    if (!config_) return;
    // The text is rebuilt from all three parts even if one changed, so any other spelling of the
    // colour is replaced at the first step.
    config_->*FieldOf(selected_) =
        ColorToHTML({spinners_[0]->value(), spinners_[1]->value(), spinners_[2]->value()});
    Paint();
}

// The background fills the whole panel; each caption is written in its own colour, the background's
// caption in the text colour.
void ColourEditor::Paint() {
    QPalette back = colorPanel_->palette();
    back.setColor(QPalette::Window, ToQColor(ColourOf(Background)));
    colorPanel_->setPalette(back);
    for (int i = 0; i < kCount; ++i) {
        QPalette palette = panels_[i]->palette();
        // Panel 0 takes ColText, since a caption in the background's own colour would be
        // invisible; editing the text colour therefore recolours two captions.
        palette.setColor(QPalette::WindowText, ToQColor(ColourOf(i == Background ? Text : i)));
        panels_[i]->setPalette(palette);
    }
}

bool ColourEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A caption takes the click itself, so that it does not reach the background panel below it.
        for (int i = 0; i < kCount; ++i)
            if (watched == panels_[i]) {
                Select(i);
                return true;
            }
        // The press is not consumed here; it goes on to the panel after the selection.
        if (watched == colorPanel_) Select(Background);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tramel
