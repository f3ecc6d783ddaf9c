#pragma once
// The panels of the frame dialog: one raised panel per frame (caption: the frame's name, tooltip: its
// "src") and one plain panel per inner frameset, placed from the frameset's layout and placed again
// whenever the area changes size.
#include <QFrame>
#include <functional>
#include <string>
#include <vector>

#include "pages/import/FrameLayout.h"

namespace tramel {

// One frame: a clickable panel that shows whether it is the chosen one.
class FramePanelView : public QFrame {
public:
    FramePanelView(const FramePanel& frame, std::function<void(FramePanelView*)> onClick, QWidget* parent);
    const std::string& Src() const { return src_; }
    void SetChosen(bool chosen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string src_;
    QString caption_;
    std::function<void(FramePanelView*)> onClick_;
};

// The root panel: a lowered frame holding the panels of a frameset.
class FrameArea : public QFrame {
public:
    FrameArea(const FramePanel& layout, std::function<void(FramePanelView*)> onClick, QWidget* parent);
    const std::vector<FramePanelView*>& Frames() const { return frames_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QWidget* widget;
        const FramePanel* panel;
        bool onArea;  // placed on the area itself, inside its frame, rather than in an inner frameset
    };
    void Build(const FramePanel& frameset, QWidget* parent,
               const std::function<void(FramePanelView*)>& onClick);
    void PlacePanels();

    FramePanel layout_;
    std::vector<Placed> placed_;
    std::vector<FramePanelView*> frames_;
};

}  // namespace tramel
