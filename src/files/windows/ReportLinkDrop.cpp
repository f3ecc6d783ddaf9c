/*
 * Filters a control's drag events and passes accepted links to the callback. Offered is asked anew
 * on enter, move and drop, so all three follow the same test; other events go to the base class.
 * The object belongs to its control and is deleted with it.
 */
#include "files/windows/ReportLinkDrop.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include "ui/windows/DropData.h"

namespace tramel {

ReportLinkDrop::ReportLinkDrop(QWidget& control, std::function<void(const DroppedLink&)> dropped,
                               std::function<bool(const DroppedLink&)> accepts)
    : QObject(&control), dropped_(std::move(dropped)), accepts_(std::move(accepts)) {
    // A tree takes its drops on its viewport, where the events arrive.
    auto* area = qobject_cast<QAbstractScrollArea*>(&control);
    QWidget& receiver = area ? *area->viewport() : control;
    receiver.setAcceptDrops(true);
    receiver.installEventFilter(this);
}

std::optional<DroppedLink> ReportLinkDrop::Offered(const QEvent& event) const {
    const QMimeData* data = static_cast<const QDropEvent&>(event).mimeData();
    std::optional<DroppedLink> link = data ? LinkOfMimeData(*data) : std::nullopt;
    if (!link || link->url.empty() || (accepts_ && !accepts_(*link))) return std::nullopt;
    return link;
}

bool ReportLinkDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<DroppedLink> link = Offered(*event);
    if (!link) {
        drop->ignore();
        return true;
    }
    // Where the source allows it the answer is a link, which gives it no cause to remove its
    // original as after a move.
    if (drop->possibleActions() & Qt::LinkAction) drop->setDropAction(Qt::LinkAction);
    drop->accept();
    // The link is copied because `link` is gone by the time the timer fires; with `this` as
    // context nothing runs once the object is deleted.
    if (type == QEvent::Drop) QTimer::singleShot(0, this, [this, dropped = *link] { dropped_(dropped); });
    return true;
}

}  // namespace tramel
