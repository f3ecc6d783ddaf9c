#include "ui/windows/RunStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

// Four times a second: the figures look alive and a fast run costs the window nothing.
constexpr int kRefreshMs = 250;

}  // namespace

RunStrip::RunStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("RunStrip");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    figures_ = Named(new QLabel(this), "RunFigures");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 2);
    layout->addWidget(figures_, 1);
    refresh_ = new QTimer(this);
    refresh_->setInterval(kRefreshMs);
    connect(refresh_, &QTimer::timeout, this, &RunStrip::Refresh);
}

void RunStrip::SetSource(std::function<std::string()> figures) {
    source_ = std::move(figures);
    Refresh();
    refresh_->start();
}

void RunStrip::Refresh() {
    if (source_) figures_->setText(QString::fromStdString(source_()));
}

}  // namespace tramel
