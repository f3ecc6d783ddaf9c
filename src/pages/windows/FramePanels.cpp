/*
 * Turns a frameset description into nested widgets and keeps them in proportion. FrameArea copies
 * the layout, and Build walks it once, recording each widget with the panel it stands for. Every
 * resize then computes the rectangles in that copy again and moves the recorded widgets. Clicks
 * travel from a FramePanelView to the callback given to the area, which leaves the marking of the
 * chosen frame to its owner.
 */
#include "pages/windows/FramePanels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

namespace tramel {

namespace {

constexpr int kFrameBorder = 2;
const QColor kChosenColour(0, 255, 255);

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FramePanelView::FramePanelView(const FramePanel& frame, std::function<void(FramePanelView*)> onClick,
                               QWidget* parent)
    : QFrame(parent), src_(frame.src), caption_(Q(frame.name)), onClick_(std::move(onClick)) {
    setObjectName("FramePanel");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(kFrameBorder);
    setAutoFillBackground(true);
    // The address comes from a page: shown as plain text, never as markup.
    setToolTip(Qt::convertFromPlainText(Q(src_), Qt::WhiteSpaceNoWrap));
    SetChosen(false);
}

void FramePanelView::SetChosen(bool chosen) {
    QPalette colours = palette();
    // Only the Window colour is changed, so the Button colour still holds the normal shade to
    // return to.
    colours.setColor(QPalette::Window, chosen ? kChosenColour : colours.color(QPalette::Button));
    setPalette(colours);
}

void FramePanelView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void FramePanelView::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the pressed panel even when the mouse has left it; the rect test
    // lets the user drag off to call a click off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_(this);
    QFrame::mouseReleaseEvent(event);
}

FrameArea::FrameArea(const FramePanel& layout, std::function<void(FramePanelView*)> onClick, QWidget* parent)
    : QFrame(parent), layout_(layout) {
    setObjectName("FrameArea");
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kFrameBorder);
    // Build gets the member and not the parameter, because placed_ keeps pointers into it;
    // layout_.panels must not be changed or reassigned afterwards.
    Build(layout_, this, onClick);
}

void FrameArea::Build(const FramePanel& frameset, QWidget* parent,
                      const std::function<void(FramePanelView*)>& onClick) {
    for (const FramePanel& panel : frameset.panels) {
        QWidget* widget;
        if (panel.isFrameset) {
            widget = new QWidget(parent);
            widget->setObjectName("FramesetPanel");
            Build(panel, widget, onClick);
        } else {
            auto* frame = new FramePanelView(panel, onClick, parent);
            // One flat list across all nesting levels, in layout order.
            frames_.push_back(frame);
            widget = frame;
        }
        placed_.push_back({widget, &panel, parent == this});
    }
}

void FrameArea::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    PlacePanels();
}

void FrameArea::PlacePanels() {
    const QRect area = contentsRect();
    // Has to come first, as the loop reads the rectangles through the pointers into layout_.
    SizeFramePanels(layout_, area.width(), area.height());
    for (const Placed& placed : placed_) {
        const PanelRect& r = placed.panel->rect;
        QRect geometry(r.left, r.top, r.width, r.height);
        // Child positions count from the parent's outer corner, so the border must be added here:
        // a panel at 0,0 lands at 2,2. Inner framesets are plain widgets without a border and need
        // no shift.
        if (placed.onArea) geometry.translate(area.topLeft());
        placed.widget->setGeometry(geometry);
    }
}

}  // namespace tramel
