#pragma once
// The strip under the controls that shows the whole run at a glance. It only shows the text its
// source composes, a few times a second, however often the engine reports.
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QTimer;

namespace tramel {

class RunStrip : public QWidget {
    Q_OBJECT
public:
    explicit RunStrip(QWidget* parent);

    // What the strip shows; asked again at every refresh.
    void SetSource(std::function<std::string()> figures);
    // Shows the source's present text now.
    void Refresh();

private:
    QLabel* figures_ = nullptr;
    QTimer* refresh_ = nullptr;
    std::function<std::string()> source_;
};

}  // namespace tramel
