#pragma once
// Moving and sizing the skinned main window, which has no frame of the window manager: pressing the face
// moves it, the strips around the connection list size it, and the grip (a circle of radius 20 around the
// window's bottom-right corner) sizes it from that corner. The strips are drawn in the skin's colours.
#include <QColor>
#include <QObject>
#include <QPoint>
#include <functional>
#include <vector>

class QWidget;

namespace tramel {

class SkinWindowFrame : public QObject {
public:
    // `bodyMoved` runs when the mouse moves over the window's body (no element under it any more).
    SkinWindowFrame(QWidget& window, std::function<void()> bodyMoved);

    // From now on the face parts and the list's frame move and size the window.
    void Attach(QColor highlight, QColor shadow);
    void Detach();

    // Whether `windowPoint` (window coordinates) lies in the grip.
    bool InGrip(QPoint windowPoint) const;
    void Move();
    void Resize(Qt::Edges edges);

    // The width of the strips around the list.
    static constexpr int kStrip = 4;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What pressing at `point` of `widget` does: nothing for a move, else the edges it sizes.
    Qt::Edges EdgesAt(const QWidget* widget, QPoint point) const;
    void PaintStrips(QWidget* listPanel) const;

    QWidget& window_;
    std::function<void()> bodyMoved_;
    std::vector<QWidget*> watched_;
    QColor highlight_, shadow_;
};

}  // namespace tramel
