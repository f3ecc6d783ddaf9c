/*
 * Lets a window without a frame be moved and sized by the mouse, through an event filter on the
 * face parts and the list panel. A left press asks EdgesAt what lies under the mouse and starts a
 * resize, or a move when it names no edge. Mouse moves ask the same question to choose the cursor,
 * so the cursor and the press agree. The drag itself is left to the window system.
 */
#include "ui/windows/SkinWindowFrame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace tramel {

namespace {

constexpr int kGripRadius = 20;
// The ends of the bottom and right strips size the corner, as wide as the Part's corner panels.
constexpr int kBottomCorner = 16;
constexpr int kRightCorner = 20;
constexpr const char* kFaceParts[] = {"SkinPanel", "Image2", "CaptionLabel1", "connectionsLabel"};
constexpr const char* kListPanel = "ListPanel";

Qt::CursorShape CursorFor(Qt::Edges edges) {
    if (edges == (Qt::BottomEdge | Qt::RightEdge)) return Qt::SizeFDiagCursor;
    if (edges == Qt::BottomEdge) return Qt::SizeVerCursor;
    if (edges == Qt::RightEdge) return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}

}  // namespace

SkinWindowFrame::SkinWindowFrame(QWidget& window, std::function<void()> bodyMoved)
    : window_(window), bodyMoved_(std::move(bodyMoved)) {}

void SkinWindowFrame::Attach(QColor highlight, QColor shadow) {
    highlight_ = highlight;
    shadow_ = shadow;
    // A second Attach without a Detach only changes the colours; the filters are already in place.
    if (!watched_.empty()) return;
    for (const char* name : kFaceParts)
        if (auto* part = window_.findChild<QWidget*>(name)) watched_.push_back(part);
    if (auto* list = window_.findChild<QWidget*>(kListPanel)) watched_.push_back(list);
    for (QWidget* part : watched_) {
        part->installEventFilter(this);
        // Without tracking, moves would arrive only while a button is held, and neither the cursor
        // nor bodyMoved_ would follow the mouse.
        part->setMouseTracking(true);
    }
}

void SkinWindowFrame::Detach() {
    // The pointers are plain ones, so the parts must still exist when this runs.
    for (QWidget* part : watched_) {
        part->removeEventFilter(this);
        part->setMouseTracking(false);
        part->unsetCursor();
    }
    watched_.clear();
}

bool SkinWindowFrame::InGrip(QPoint windowPoint) const {
    const QPoint fromCorner = windowPoint - QPoint(window_.width(), window_.height());
    // Squares are compared, which spares the root. In a window of 400 x 300 the point (388, 284)
    // is 12 and 16 away: 144 + 256 = 400, just inside.
    return fromCorner.x() * fromCorner.x() + fromCorner.y() * fromCorner.y() <= kGripRadius * kGripRadius;
}

void SkinWindowFrame::Move() {
    // A widget has no window handle until its native window is created; until then the request is
    // dropped.
    if (QWindow* handle = window_.windowHandle()) handle->startSystemMove();
}

void SkinWindowFrame::Resize(Qt::Edges edges) {
    if (QWindow* handle = window_.windowHandle()) handle->startSystemResize(edges);
}

Qt::Edges SkinWindowFrame::EdgesAt(const QWidget* widget, QPoint point) const {
    // Asked first and in window coordinates, so the grip works on whichever watched part lies
    // under it.
    if (InGrip(widget->mapTo(&window_, point))) return Qt::BottomEdge | Qt::RightEdge;
    if (widget->objectName() != kListPanel) return {};
    const bool right = point.x() >= widget->width() - kStrip;
    const bool bottom = point.y() >= widget->height() - kStrip;
    // In a panel of 300 x 200 the right strip starts at x = 296 and becomes the corner from y =
    // 180; the bottom strip starts at y = 196 and becomes the corner from x = 284.
    if ((right && point.y() >= widget->height() - kRightCorner) ||
        (bottom && point.x() >= widget->width() - kBottomCorner))
        return Qt::BottomEdge | Qt::RightEdge;
    if (right) return Qt::RightEdge;
    if (bottom) return Qt::BottomEdge;
    return {};
}

bool SkinWindowFrame::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const Qt::Edges edges = EdgesAt(widget, mouse->position().toPoint());
            edges ? Resize(edges) : Move();
            // The press ends here and does not reach the part; other buttons pass through.
            return true;
        }
        case QEvent::MouseMove: {
            if (bodyMoved_) bodyMoved_();
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const Qt::Edges edges = EdgesAt(widget, at);
            // The strip above the list moves the window, and says so.
            const bool moveStrip = widget->objectName() == kListPanel && at.y() < kStrip;
            // Edges win over the move strip: at the right end of the top strip the cursor shows
            // sizing, as a press there would do.
            widget->setCursor(edges || !moveStrip ? CursorFor(edges) : Qt::SizeAllCursor);
            break;
        }
        case QEvent::Paint:
            // Runs before the panel's own painting, which still follows because the event is
            // passed on.
            if (widget->objectName() == kListPanel) PaintStrips(widget);
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// A raised frame: highlight along the top and left, shadow along the right and bottom.
void SkinWindowFrame::PaintStrips(QWidget* listPanel) const {
    QPainter painter(listPanel);
    const QRect area = listPanel->rect();
    painter.setPen(highlight_);
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    // Drawn second, so the two corners shared by both colours end up in the shadow's.
    painter.setPen(shadow_);
    painter.drawLine(area.topRight(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.bottomRight());
}

}  // namespace tramel
