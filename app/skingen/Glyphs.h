#pragma once
// The pictures of the skin elements: button faces in their states and the small symbols on them.
#include <QColor>
#include <QPainter>

#include "SkinDesign.h"

namespace skingen {

// The colours one skin draws its elements in.
struct Look {
    QColor top, bottom;       // a button's gradient
    QColor edge;              // its outline
    QColor glyph;             // the symbol at rest
    QColor accent;            // a symbol that is on or busy
    double roundness = 0.35;  // corner radius as a share of the shorter side
};

// Draws a symbol into `box` with the painter's pen and brush.
using Glyph = void (*)(QPainter& painter, const QRectF& box);

void ImportGlyph(QPainter& painter, const QRectF& box);
void PowerGlyph(QPainter& painter, const QRectF& box);
void ClockGlyph(QPainter& painter, const QRectF& box);
void KeyGlyph(QPainter& painter, const QRectF& box);
void PinGlyph(QPainter& painter, const QRectF& box);
void MenuGlyph(QPainter& painter, const QRectF& box);
void PlusGlyph(QPainter& painter, const QRectF& box);
void MinusGlyph(QPainter& painter, const QRectF& box);
void CrossGlyph(QPainter& painter, const QRectF& box);
void WindowGlyph(QPainter& painter, const QRectF& box);
void ListGlyph(QPainter& painter, const QRectF& box);
void StarGlyph(QPainter& painter, const QRectF& box);
void FolderGlyph(QPainter& painter, const QRectF& box);
void PageGlyph(QPainter& painter, const QRectF& box);
void ExportGlyph(QPainter& painter, const QRectF& box);
void BarsGlyph(QPainter& painter, const QRectF& box);
void InfoGlyph(QPainter& painter, const QRectF& box);

// A push button: frames idle, hover, pressed; the import button adds downloading and importing.
FramePainter ButtonFrames(const Look& look, Glyph glyph);
// A check box: off, off under the mouse, on, on under the mouse, pressed.
FramePainter ToggleFrames(const Look& look, Glyph glyph);
// A recessed strip that a label is shown on.
FramePainter InsetFrames(const Look& look);
// The animation: a dim ring at rest, then a light running round it, one step a frame.
FramePainter OrbitFrames(const Look& look, int frames);

}  // namespace skingen
