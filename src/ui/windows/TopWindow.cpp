#include "ui/windows/TopWindow.h"

#include <QRegion>
#include <QWidget>

namespace tramel {

void TopWindow(QWidget& window, bool on) {
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    const QPoint place = window.pos();
    const QSize size = window.size();
    const QRegion shape = window.mask();
    const bool shown = window.isVisible();
    // Drop targets stay: accepting drops is a property of the widget, which the new window takes over.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (!shape.isEmpty()) window.setMask(shape);
    window.resize(size);
    window.move(place);
    if (shown) window.show();
}

}  // namespace tramel
