#pragma once
// The strip under the controls that shows the whole run at a glance. It only shows the text its
// source composes, a few times a second, however often the engine reports.
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTimer;

namespace tramel {

class RunStrip : public QWidget {
    Q_OBJECT
public:
    explicit RunStrip(QWidget* parent);

    // What the strip shows, asked again at every refresh: the figures, and the given-up count (shown
    // as a button while it is not empty).
    void SetSource(std::function<std::string()> figures, std::function<std::string()> givenUp);
    // The given-up count was clicked.
    void OnGivenUpClicked(std::function<void()> handler);
    // Shows the source's present text now.
    void Refresh();

private:
    QLabel* figures_ = nullptr;
    QPushButton* givenUp_ = nullptr;
    QTimer* refresh_ = nullptr;
    std::function<std::string()> figuresSource_, givenUpSource_;
    std::function<void()> onGivenUp_;
};

}  // namespace tramel
