#include "Glyphs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace skingen {
namespace {

// The point at the fractions (fx, fy) of `box`.
QPointF At(const QRectF& box, double fx, double fy) {
    return {box.left() + fx * box.width(), box.top() + fy * box.height()};
}

QRectF Part(const QRectF& box, double fx, double fy, double fw, double fh) {
    return {At(box, fx, fy), QSizeF(fw * box.width(), fh * box.height())};
}

// The largest centred square of `box`, less a margin.
QRectF GlyphBox(const QRectF& box, double margin) {
    const double side = std::min(box.width(), box.height()) * (1 - 2 * margin);
    return {box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)};
}

void PaintPlate(QPainter& painter, const QRectF& box, const Look& look, double lighten, bool sunk) {
    const QRectF plate = box.adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(plate.width(), plate.height()) * look.roundness;
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0, (sunk ? look.bottom : look.top).lighter(static_cast<int>(100 * lighten)));
    fill.setColorAt(1, (sunk ? look.top : look.bottom).lighter(static_cast<int>(100 * lighten)));
    painter.setPen(QPen(look.edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(plate, radius, radius);
}

void PaintGlyph(QPainter& painter, const QRectF& box, Glyph glyph, const QColor& colour, bool sunk) {
    const QRectF square = GlyphBox(box, 0.22).translated(sunk ? 0.6 : 0, sunk ? 0.8 : 0);
    painter.setPen(
        QPen(colour, std::max(1.4, square.width() / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    glyph(painter, square);
}

QColor Dimmed(const QColor& colour, const QColor& towards) {
    return QColor::fromRgbF((colour.redF() + towards.redF()) / 2, (colour.greenF() + towards.greenF()) / 2,
                            (colour.blueF() + towards.blueF()) / 2);
}

}  // namespace

void ImportGlyph(QPainter& painter, const QRectF& box) {
    painter.drawLine(At(box, 0.5, 0.05), At(box, 0.5, 0.62));
    painter.drawPolyline(QPolygonF({At(box, 0.25, 0.4), At(box, 0.5, 0.65), At(box, 0.75, 0.4)}));
    painter.drawPolyline(
        QPolygonF({At(box, 0.08, 0.65), At(box, 0.08, 0.92), At(box, 0.92, 0.92), At(box, 0.92, 0.65)}));
}

void PowerGlyph(QPainter& painter, const QRectF& box) {
    painter.drawArc(Part(box, 0.12, 0.15, 0.76, 0.76), 120 * 16, -240 * 16);
    painter.drawLine(At(box, 0.5, 0.05), At(box, 0.5, 0.5));
}

void ClockGlyph(QPainter& painter, const QRectF& box) {
    painter.drawEllipse(Part(box, 0.08, 0.08, 0.84, 0.84));
    painter.drawPolyline(QPolygonF({At(box, 0.5, 0.25), At(box, 0.5, 0.5), At(box, 0.7, 0.62)}));
}

void KeyGlyph(QPainter& painter, const QRectF& box) {
    painter.drawEllipse(Part(box, 0.05, 0.3, 0.4, 0.4));
    painter.drawPolyline(QPolygonF({At(box, 0.45, 0.5), At(box, 0.95, 0.5), At(box, 0.95, 0.7)}));
    painter.drawLine(At(box, 0.75, 0.5), At(box, 0.75, 0.68));
}

void PinGlyph(QPainter& painter, const QRectF& box) {
    painter.drawRect(Part(box, 0.1, 0.35, 0.55, 0.55));
    painter.drawPolyline(QPolygonF({At(box, 0.35, 0.35), At(box, 0.35, 0.1), At(box, 0.9, 0.1),
                                    At(box, 0.9, 0.65), At(box, 0.65, 0.65)}));
}

void MenuGlyph(QPainter& painter, const QRectF& box) {
    for (double y : {0.22, 0.5, 0.78}) painter.drawLine(At(box, 0.12, y), At(box, 0.88, y));
}

void PlusGlyph(QPainter& painter, const QRectF& box) {
    painter.drawLine(At(box, 0.5, 0.12), At(box, 0.5, 0.88));
    MinusGlyph(painter, box);
}

void MinusGlyph(QPainter& painter, const QRectF& box) {
    painter.drawLine(At(box, 0.12, 0.5), At(box, 0.88, 0.5));
}

void CrossGlyph(QPainter& painter, const QRectF& box) {
    painter.drawLine(At(box, 0.15, 0.15), At(box, 0.85, 0.85));
    painter.drawLine(At(box, 0.85, 0.15), At(box, 0.15, 0.85));
}

void WindowGlyph(QPainter& painter, const QRectF& box) {
    painter.drawRect(Part(box, 0.08, 0.15, 0.84, 0.7));
    painter.drawLine(At(box, 0.08, 0.38), At(box, 0.92, 0.38));
}

void ListGlyph(QPainter& painter, const QRectF& box) {
    for (double y : {0.2, 0.5, 0.8}) painter.drawLine(At(box, 0.08, y), At(box, 0.5, y));
    painter.drawPolygon(QPolygonF({At(box, 0.65, 0.25), At(box, 0.95, 0.5), At(box, 0.65, 0.75)}));
}

void StarGlyph(QPainter& painter, const QRectF& box) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5, r = i % 2 ? 0.2 : 0.46;
        star << At(box, 0.5 + r * std::cos(angle), 0.54 + r * std::sin(angle));
    }
    painter.drawPolygon(star);
}

void FolderGlyph(QPainter& painter, const QRectF& box) {
    painter.drawPolygon(QPolygonF({At(box, 0.06, 0.22), At(box, 0.4, 0.22), At(box, 0.5, 0.34),
                                   At(box, 0.94, 0.34), At(box, 0.94, 0.85), At(box, 0.06, 0.85)}));
}

void PageGlyph(QPainter& painter, const QRectF& box) {
    painter.drawPolygon(QPolygonF({At(box, 0.18, 0.05), At(box, 0.6, 0.05), At(box, 0.85, 0.3),
                                   At(box, 0.85, 0.95), At(box, 0.18, 0.95)}));
    painter.drawPolyline(QPolygonF({At(box, 0.6, 0.05), At(box, 0.6, 0.3), At(box, 0.85, 0.3)}));
}

void ExportGlyph(QPainter& painter, const QRectF& box) {
    painter.drawPolyline(QPolygonF({At(box, 0.45, 0.2), At(box, 0.08, 0.2), At(box, 0.08, 0.92),
                                    At(box, 0.8, 0.92), At(box, 0.8, 0.55)}));
    painter.drawLine(At(box, 0.4, 0.6), At(box, 0.92, 0.08));
    painter.drawPolyline(QPolygonF({At(box, 0.58, 0.08), At(box, 0.92, 0.08), At(box, 0.92, 0.42)}));
}

void BarsGlyph(QPainter& painter, const QRectF& box) {
    const double heights[] = {0.45, 0.8, 0.6};
    for (int i = 0; i < 3; ++i) {
        const double x = 0.2 + i * 0.3;
        painter.drawLine(At(box, x, 0.92), At(box, x, 0.92 - heights[i]));
    }
}

void InfoGlyph(QPainter& painter, const QRectF& box) {
    painter.drawLine(At(box, 0.5, 0.45), At(box, 0.5, 0.9));
    painter.drawPoint(At(box, 0.5, 0.15));
}

FramePainter ButtonFrames(const Look& look, Glyph glyph) {
    return [look, glyph](QPainter& painter, const QRectF& box, int frame) {
        const bool sunk = frame == 2;
        const double lighten[] = {1.0, 1.18, 0.92, 1.05, 0.95};
        PaintPlate(painter, box, look, lighten[frame], sunk);
        const QColor colours[] = {look.glyph, look.glyph.lighter(125), look.glyph, look.accent,
                                  Dimmed(look.glyph, look.bottom)};
        PaintGlyph(painter, box, glyph, colours[frame], sunk);
    };
}

FramePainter ToggleFrames(const Look& look, Glyph glyph) {
    return [look, glyph](QPainter& painter, const QRectF& box, int frame) {
        const bool on = frame == 2 || frame == 3, hover = frame == 1 || frame == 3, pressed = frame == 4;
        PaintPlate(painter, box, look, hover ? 1.18 : 1.0, on || pressed);
        const QColor colour = on ? look.accent : Dimmed(look.glyph, look.bottom);
        PaintGlyph(painter, box, glyph, hover ? colour.lighter(120) : colour, on || pressed);
        if (!on) return;
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.accent);
        const double dot = std::max(2.0, box.height() / 7);
        painter.drawEllipse(QRectF(box.right() - 2 * dot, box.top() + dot, dot, dot));
    };
}

FramePainter InsetFrames(const Look& look) {
    return [look](QPainter& painter, const QRectF& box, int) {
        const QRectF strip = box.adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient fill(strip.topLeft(), strip.bottomLeft());
        fill.setColorAt(0, look.bottom.darker(135));
        fill.setColorAt(1, look.bottom.darker(110));
        painter.setPen(QPen(look.edge, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(strip, 3, 3);
    };
}

FramePainter OrbitFrames(const Look& look, int frames) {
    return [look, frames](QPainter& painter, const QRectF& box, int frame) {
        const QRectF ring = GlyphBox(box, 0.16);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Dimmed(look.glyph, look.bottom), std::max(1.5, ring.width() / 14)));
        painter.drawEllipse(ring);
        const QPointF centre = ring.center();
        QRadialGradient core(centre, ring.width() / 4);
        core.setColorAt(0, frame == 0 ? look.glyph : look.accent.lighter(130));
        core.setColorAt(1, Qt::transparent);
        painter.setPen(Qt::NoPen);
        painter.setBrush(core);
        painter.drawEllipse(centre, ring.width() / 4, ring.width() / 4);
        if (frame == 0) return;
        const int steps = std::max(frames - 1, 1);
        for (int tail = 0; tail < 4; ++tail) {
            const double angle =
                2 * std::numbers::pi * (frame - 1 - tail * 0.35) / steps - std::numbers::pi / 2;
            const QPointF spot = centre + QPointF(std::cos(angle), std::sin(angle)) * (ring.width() / 2);
            QColor colour = look.accent;
            colour.setAlphaF(1.0 - tail * 0.28);
            painter.setBrush(colour);
            const double r = ring.width() / (9 + 2 * tail);
            painter.drawEllipse(spot, r, r);
        }
    };
}

}  // namespace skingen
