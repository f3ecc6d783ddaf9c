/*
 * Paints one frame from an element's list and passes mouse events on as signals, leaving their
 * meaning to the receiver. The frames have to be in the list before one can be chosen.
 */
#include "ui/windows/SkinElementBox.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tramel {

TpaintboxPlus::TpaintboxPlus(QWidget* parent, int index) : QWidget(parent), index_(index) {
    setObjectName("SkinElement" + QString::number(index));
    // Hovering shows a frame of its own, with no button held.
    setMouseTracking(true);
}

void TpaintboxPlus::UpdatePaint(int frame) {
    if (frame < 0 || frame >= int(imagelist.size())) return;
    shown_ = frame;
    update();
}

void TpaintboxPlus::paintEvent(QPaintEvent*) {
    // Tested again because the public list may have been emptied since the frame was chosen.
    if (shown_ >= int(imagelist.size())) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, imagelist[shown_]);
}

void TpaintboxPlus::mousePressEvent(QMouseEvent* event) {
    emit pressed(this, event);
}

void TpaintboxPlus::mouseReleaseEvent(QMouseEvent* event) {
    emit released(this, event);
}

void TpaintboxPlus::mouseMoveEvent(QMouseEvent* event) {
    emit moved(this, event);
}

void TpaintboxPlus::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked(this, event);
}

void TpaintboxPlus::contextMenuEvent(QContextMenuEvent* event) {
    // An accepted event is not passed on to the parent widget.
    event->accept();
}

}  // namespace tramel
