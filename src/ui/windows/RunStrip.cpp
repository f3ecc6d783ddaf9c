#include "ui/windows/RunStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

// Four times a second: the figures look alive and a fast run costs the window nothing.
constexpr int kRefreshMs = 250;

// A narrow window cuts the figures with an ellipsis instead of growing for them or clipping a digit in
// half; the text stays whole, and shows whole as soon as there is room.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect room = contentsRect();
        painter.drawText(room, static_cast<int>(alignment()),
                         fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
    }
};

}  // namespace

RunStrip::RunStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("RunStrip");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    figures_ = Named(new ElidedLabel(this), "RunFigures");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 2);
    layout->addWidget(figures_, 1);
    givenUp_ = Named(new QPushButton(this), "GivenUpButton");
    givenUp_->setFlat(true);
    givenUp_->setCursor(Qt::PointingHandCursor);
    // Hidden while nothing is given up, yet its room is kept: the strip does not grow with the first
    // failure and push the connection list down.
    QSizePolicy keepRoom = givenUp_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    givenUp_->setSizePolicy(keepRoom);
    givenUp_->hide();
    layout->addWidget(givenUp_);
    connect(givenUp_, &QPushButton::clicked, this, [this] {
        if (onGivenUp_) onGivenUp_();
    });
    refresh_ = new QTimer(this);
    refresh_->setInterval(kRefreshMs);
    connect(refresh_, &QTimer::timeout, this, &RunStrip::Refresh);
}

void RunStrip::SetSource(std::function<std::string()> figures, std::function<std::string()> givenUp) {
    figuresSource_ = std::move(figures);
    givenUpSource_ = std::move(givenUp);
    Refresh();
    refresh_->start();
}

void RunStrip::Refresh() {
    if (figuresSource_) figures_->setText(QString::fromStdString(figuresSource_()));
    const std::string givenUp = givenUpSource_ ? givenUpSource_() : std::string();
    givenUp_->setText(QString::fromStdString(givenUp));
    givenUp_->setVisible(!givenUp.empty());
}

void RunStrip::OnGivenUpClicked(std::function<void()> handler) {
    onGivenUp_ = std::move(handler);
}

}  // namespace tramel
