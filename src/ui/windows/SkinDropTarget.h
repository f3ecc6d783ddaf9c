#pragma once
// Makes a control take addresses of skins dropped on it ("x.bmp", "x.bm_", from a browser or a file
// manager); any other drop is refused while it is dragged over. The address is handed on during the
// drop event: the receiver must not download or ask anything before the event is over.
#include <QObject>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tramel {

class SkinDropTarget : public QObject {
public:
    SkinDropTarget(QWidget& control, std::function<void(const std::string& url)> dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const std::string& url)> dropped_;
};

}  // namespace tramel
