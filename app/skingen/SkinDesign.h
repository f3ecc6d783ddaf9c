#pragma once
// What a shipped skin looks like, described as drawing code: the generator turns it into the bitmap the
// program reads.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

#include "ui/SkinFile.h"

namespace skingen {

// Paints frame `frame` of an element into `box` (the element's size, at the origin); the element's part
// of the face is already there.
using FramePainter = std::function<void(QPainter& painter, const QRectF& box, int frame)>;

struct ElementDesign {
    int index = 0;
    QRect rect;  // in face coordinates
    FramePainter paint;
    int animationFrames = 0;  // the animation's length; every other element takes its fixed count
};

struct SkinDesign {
    std::string name;
    tramel::SkinLayout layout = tramel::SkinLayout::Top;
    QSize face;
    QPainterPath outline;  // the window's shape: the face outside it is transparent
    std::function<void(QPainter&)> paintFace;
    QColor highlight, faceColour, shadow, text;
    std::vector<ElementDesign> elements;
    std::string info;  // the trailer's text, address tags included
};

}  // namespace skingen
