/*
 * Filters the drag and drop events of a control: each is checked for a skin address and then
 * accepted or refused, and an accepted drop passes the address to the callback.
 */
#include "ui/windows/SkinDropTarget.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include "ui/SkinNames.h"
#include "ui/windows/DropData.h"

namespace tramel {

namespace {

std::optional<std::string> OfferedSkin(const QDropEvent& drop) {
    const QMimeData* data = drop.mimeData();
    std::optional<std::string> url = data ? AddressOfMimeData(*data) : std::nullopt;
    if (!url || !SkinImportName(*url)) return std::nullopt;
    return url;
}

}  // namespace

// The control is the parent, so the filter lives exactly as long as the control unless deleted
// earlier.
SkinDropTarget::SkinDropTarget(QWidget& control, std::function<void(const std::string& url)> dropped)
    : QObject(&control), dropped_(std::move(dropped)) {
    control.setAcceptDrops(true);
    control.installEventFilter(this);
    // An editable list takes drops on its edit field, which would otherwise insert the dropped text.
    if (auto* box = qobject_cast<QComboBox*>(&control); box && box->lineEdit())
        box->lineEdit()->installEventFilter(this);
}

bool SkinDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<std::string> url = OfferedSkin(*drop);
    if (!url) {
        // A refused event is still reported as handled, so the control cannot take the drop
        // itself.
        drop->ignore();
        return true;
    }
    // Copying is preferred, so that a source offering a move does not remove its original.
    if (drop->possibleActions() & Qt::CopyAction) drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) dropped_(*url);
    return true;
}

}  // namespace tramel
