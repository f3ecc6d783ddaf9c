#pragma once
// Links dropped from a browser onto the permanent-link windows: the address and, when the drop carries
// one, the link's title. A dragged link entering the window brings the program to the front.
#include <QObject>
#include <functional>
#include <string>

class QMimeData;
class QWidget;

namespace tramel {

struct DroppedLink {
    std::string url, title;
};

// The link of a drop: "text/x-moz-url" (address and title), a URL list, or a plain-text address.
DroppedLink ReadDroppedLink(const QMimeData& data);

// Accepts link drops on `target` and hands each to `dropped`.
class LinkDropTarget : public QObject {
public:
    LinkDropTarget(QWidget* target, std::function<void(const DroppedLink&)> dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* target_;
    std::function<void(const DroppedLink&)> dropped_;
};

}  // namespace tramel
