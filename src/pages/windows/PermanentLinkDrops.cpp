/*
 * Reads a link out of dragged data and delivers it to a callback. LinkDropTarget watches the
 * receiving widget through an event filter, so widgets need no subclass to take links. Entering is
 * accepted only for data in a usable format; the drop is then read by ReadDroppedLink, which tries
 * the richest format first.
 */
#include "pages/windows/PermanentLinkDrops.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace tramel {

namespace {

constexpr const char* kMozUrl = "text/x-moz-url";

bool CarriesLink(const QMimeData& data) {
    return data.hasFormat(kMozUrl) || data.hasUrls() || data.hasText();
}

}  // namespace

DroppedLink ReadDroppedLink(const QMimeData& data) {
    if (data.hasFormat(kMozUrl)) {
        const QByteArray raw = data.data(kMozUrl);
        // The data is UTF-16, while raw.size() counts bytes, hence the division: 40 bytes are 20
        // characters. The address stands on the first line and the title on the second.
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()),
                                                raw.size() / static_cast<qsizetype>(sizeof(char16_t)));
        const QStringList lines = text.split('\n');
        // QStringList::value gives an empty string for a missing line, so a drop without a title
        // needs no test.
        return {lines.value(0).trimmed().toStdString(), lines.value(1).trimmed().toStdString()};
    }
    // Of several URLs only the first is taken.
    if (data.hasUrls() && !data.urls().isEmpty()) return {data.urls().first().toString().toStdString(), {}};
    return {data.text().trimmed().toStdString(), {}};
}

LinkDropTarget::LinkDropTarget(QWidget* target, std::function<void(const DroppedLink&)> dropped)
    : QObject(target), target_(target), dropped_(std::move(dropped)) {
    // A list takes its drops on the viewport, where the events arrive.
    auto* area = qobject_cast<QAbstractScrollArea*>(target);
    QWidget* receiver = area ? area->viewport() : target;
    receiver->setAcceptDrops(true);
    // The filter is a child of the target and is deleted with it, so the creator need not keep a
    // pointer.
    receiver->installEventFilter(this);
}

bool LinkDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter: {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            // Returning false leaves the event to the widget's own handling, which a line edit
            // needs for other kinds of drags.
            if (!CarriesLink(*enter->mimeData())) return false;
            enter->acceptProposedAction();
            target_->window()->raise();
            target_->window()->activateWindow();
            target_->setFocus();
            return true;
        }
        case QEvent::DragMove:
            static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            drop->acceptProposedAction();
            const DroppedLink link = ReadDroppedLink(*drop->mimeData());
            // A drop that yields no address is consumed without calling back, so it cannot blank a
            // field.
            if (!link.url.empty()) dropped_(link);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace tramel
