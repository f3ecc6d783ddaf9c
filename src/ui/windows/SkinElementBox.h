#pragma once
// One skin element on the skinned face: its frames, the control it stands for, and the frame it shows.
// What a mouse event on it means is decided by the face; the element only reports it.
#include <QPixmap>
#include <QWidget>
#include <vector>

class QAbstractButton;

namespace tramel {

class TpaintboxPlus : public QWidget {
    Q_OBJECT
public:
    TpaintboxPlus(QWidget* parent, int index);

    int Index() const { return index_; }
    // The element's frames, each as large as the element.
    std::vector<QPixmap> imagelist;
    // The check box or button the element stands for, or none.
    QAbstractButton* checkbox = nullptr;
    QAbstractButton* button = nullptr;

    // Shows frame `frame` (a frame the element does not have shows nothing new).
    void UpdatePaint(int frame);
    int ShownFrame() const { return shown_; }

signals:
    void pressed(TpaintboxPlus* element, QMouseEvent* event);
    void released(TpaintboxPlus* element, QMouseEvent* event);
    void moved(TpaintboxPlus* element, QMouseEvent* event);
    void doubleClicked(TpaintboxPlus* element, QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The element answers the right button itself; the window's help menu stays away.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int index_;
    int shown_ = 0;
};

}  // namespace tramel
