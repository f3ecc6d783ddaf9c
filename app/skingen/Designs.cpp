#include "Designs.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include "Glyphs.h"

namespace skingen {
namespace {

// The address the shipped skins name as their maker's.
constexpr const char* kMakerAddress = "<URL>http://www.marquil.com/</URL>";

Glyph GlyphOf(int index) {
    switch (index) {
        case 0:
            return ImportGlyph;
        case 1:
            return PowerGlyph;
        case 2:
            return ClockGlyph;
        case 3:
            return KeyGlyph;
        case 4:
            return PinGlyph;
        case 10:
            return MenuGlyph;
        case 11:
            return PlusGlyph;
        case 12:
            return MinusGlyph;
        case 13:
            return CrossGlyph;
        case 14:
            return WindowGlyph;
        case 15:
            return ListGlyph;
        case 16:
            return StarGlyph;
        case 17:
            return FolderGlyph;
        case 18:
            return PageGlyph;
        case 19:
            return ExportGlyph;
        case 20:
            return BarsGlyph;
        default:
            return InfoGlyph;
    }
}

// Element `index` drawn the way its role asks: check boxes as toggles, the label places as insets.
ElementDesign Element(int index, QRect rect, const Look& look) {
    if (index >= 1 && index <= 4) return {index, rect, ToggleFrames(look, GlyphOf(index))};
    if (index == 5 || index == 6) return {index, rect, InsetFrames(look)};
    return {index, rect, ButtonFrames(look, GlyphOf(index))};
}

void AddRow(SkinDesign& design, const Look& look, std::initializer_list<int> indexes, QPoint start,
            QSize size, int gap) {
    QPoint at = start;
    for (int index : indexes) {
        design.elements.push_back(Element(index, QRect(at, size), look));
        at.rx() += size.width() + gap;
    }
}

void PaintVertical(QPainter& painter, const QRectF& area, const QColor& top, const QColor& bottom) {
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillRect(area, fill);
}

void StrokeOutline(QPainter& painter, const QPainterPath& outline, const QColor& colour, double width) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width));
    painter.drawPath(outline);
}

}  // namespace

SkinDesign SlateDesign() {
    const Look look{QColor(0x4B5A6B), QColor(0x2E3844), QColor(0x151A20),
                    QColor(0xDCE6F0), QColor(0x4FB3FF), 0.3};
    SkinDesign design;
    design.name = "Slate";
    design.layout = tramel::SkinLayout::Top;
    design.face = QSize(420, 56);
    design.outline.addRoundedRect(QRectF(0, 0, 420, 56), 14, 14);
    design.paintFace = [outline = design.outline](QPainter& painter) {
        PaintVertical(painter, QRectF(0, 0, 420, 56), QColor(0x3A4654), QColor(0x222A33));
        painter.setPen(QPen(QColor(0x4FB3FF), 1));
        painter.drawLine(QPointF(60, 28), QPointF(316, 28));
        StrokeOutline(painter, outline, QColor(0x5A6B7E), 3);
    };
    design.highlight = QColor(0x5A6B7E);
    design.faceColour = QColor(0x2B3440);
    design.shadow = QColor(0x10141A);
    design.text = QColor(0xE6EDF3);
    design.elements.push_back(Element(0, QRect(8, 6, 44, 44), look));
    design.elements.push_back(Element(5, QRect(60, 7, 256, 18), look));
    design.elements.push_back(Element(6, QRect(60, 31, 44, 18), look));
    AddRow(design, look, {11, 12, 1, 2, 3, 4, 15, 17, 18, 20}, QPoint(110, 31), QSize(18, 18), 3);
    AddRow(design, look, {21, 14}, QPoint(330, 7), QSize(18, 18), 4);
    design.elements.push_back(Element(13, QRect(388, 7, 18, 18), look));
    design.elements.push_back(Element(10, QRect(330, 31, 36, 18), look));
    AddRow(design, look, {19, 16}, QPoint(370, 31), QSize(18, 18), 0);
    design.info =
        "Slate\r\nA quiet bar above the list, drawn for Tramel by its makers." + std::string(kMakerAddress);
    return design;
}

SkinDesign MeadowDesign() {
    const Look look{QColor(0xF7FBF3), QColor(0xD2E6C4), QColor(0x7FA06E),
                    QColor(0x2F5A2A), QColor(0xE8862A), 0.35};
    SkinDesign design;
    design.name = "Meadow";
    design.layout = tramel::SkinLayout::Side;
    design.face = QSize(124, 330);
    QPainterPath hole;
    hole.addEllipse(QPointF(62, 316), 6, 6);
    QPainterPath body;
    body.addRoundedRect(QRectF(0, 0, 124, 330), 20, 20);
    design.outline = body.subtracted(hole);
    design.paintFace = [outline = design.outline](QPainter& painter) {
        PaintVertical(painter, QRectF(0, 0, 124, 330), QColor(0xEAF4E2), QColor(0xC4DEB2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xB5D39F));
        painter.drawEllipse(QRectF(-30, 290, 110, 70));
        painter.drawEllipse(QRectF(70, 300, 90, 60));
        StrokeOutline(painter, outline, QColor(0x7F9C70), 3);
    };
    design.highlight = QColor(0xF4FAEF);
    design.faceColour = QColor(0xE3EFDA);
    design.shadow = QColor(0x7F9C70);
    design.text = QColor(0x1F3A1A);
    design.elements.push_back(Element(14, QRect(10, 10, 20, 20), look));
    design.elements.push_back(Element(13, QRect(94, 10, 20, 20), look));
    design.elements.push_back(Element(5, QRect(10, 36, 104, 18), look));
    design.elements.push_back(Element(0, QRect(32, 62, 60, 60), look));
    design.elements.push_back(Element(6, QRect(32, 130, 60, 18), look));
    AddRow(design, look, {11, 12}, QPoint(32, 154), QSize(28, 20), 4);
    design.elements.push_back(Element(10, QRect(10, 182, 104, 22), look));
    AddRow(design, look, {1, 2, 3, 4}, QPoint(10, 212), QSize(23, 22), 4);
    AddRow(design, look, {15, 16, 17, 18}, QPoint(10, 242), QSize(23, 22), 4);
    AddRow(design, look, {19, 20, 21}, QPoint(24, 272), QSize(23, 22), 4);
    design.info = "Meadow\r\nA green column beside the list, drawn for Tramel by its makers." +
                  std::string(kMakerAddress);
    return design;
}

SkinDesign OrbitDesign() {
    const Look look{QColor(0x6A4A8E), QColor(0x3A2456), QColor(0x1A0F28),
                    QColor(0xFFE8D0), QColor(0xFF8A3D), 0.5};
    SkinDesign design;
    design.name = "Orbit";
    design.layout = tramel::SkinLayout::Top;
    design.face = QSize(380, 76);
    QPainterPath disc, bar;
    disc.addEllipse(QRectF(0, 0, 76, 76));
    bar.addRoundedRect(QRectF(40, 12, 340, 52), 14, 14);
    design.outline = disc.united(bar);
    design.paintFace = [outline = design.outline](QPainter& painter) {
        PaintVertical(painter, QRectF(0, 0, 380, 76), QColor(0x4A2C6A), QColor(0x2A1940));
        QRadialGradient glow(QPointF(38, 38), 38);
        glow.setColorAt(0, QColor(0x7B4FA6));
        glow.setColorAt(1, QColor(0x2A1940));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(QRectF(0, 0, 76, 76));
        StrokeOutline(painter, outline, QColor(0xFF8A3D), 3);
    };
    design.highlight = QColor(0x8A62B0);
    design.faceColour = QColor(0x35214D);
    design.shadow = QColor(0x150C20);
    design.text = QColor(0xFFE8D0);
    design.elements.push_back(Element(0, QRect(14, 14, 48, 48), look));
    design.elements.push_back(Element(5, QRect(84, 18, 180, 16), look));
    design.elements.push_back(Element(6, QRect(84, 42, 44, 18), look));
    AddRow(design, look, {11, 12, 1, 2, 15, 17, 20}, QPoint(134, 42), QSize(18, 18), 2);
    design.elements.push_back(Element(21, QRect(268, 18, 16, 16), look));
    AddRow(design, look, {14, 13}, QPoint(338, 18), QSize(16, 16), 2);
    design.elements.push_back(Element(10, QRect(338, 42, 34, 16), look));
    constexpr int kOrbitFrames = 12;
    design.elements.push_back(
        {tramel::kAnimationElement, QRect(290, 16, 44, 44), OrbitFrames(look, kOrbitFrames), kOrbitFrames});
    design.info = "Orbit\r\nA light runs round while Tramel downloads; drawn by its makers." +
                  std::string(kMakerAddress);
    return design;
}

std::vector<SkinDesign> ShippedDesigns() {
    return {SlateDesign(), MeadowDesign(), OrbitDesign()};
}

}  // namespace skingen
