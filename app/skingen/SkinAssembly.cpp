#include "SkinAssembly.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "ui/SkinTrailer.h"
#include "ui/windows/SkinPicture.h"

namespace skingen {
namespace {

using tramel::SkinBitmap;
using tramel::SkinRect;
using tramel::SkinRgb;

constexpr SkinRgb kMarker = 0xFF00FF;
constexpr SkinRgb kTransparent = 0x00FF00;
constexpr SkinRgb kFiller = 0x000000;  // unused places of the palette row and the frame area
constexpr int kFirstElementColumn = 10;

SkinRgb ElementColour(int index) {
    return 0xFE0000 + static_cast<SkinRgb>(index);
}

SkinRgb ToRgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFF;
}

// The colours the reader gives a meaning to; a picture's pixel must never be one of them by chance.
const std::set<SkinRgb>& ReservedColours() {
    static const std::set<SkinRgb> reserved = [] {
        std::set<SkinRgb> colours{kMarker, kTransparent};
        for (int i = 0; i < tramel::kSkinElementCount; ++i) colours.insert(ElementColour(i));
        return colours;
    }();
    return reserved;
}

SkinRgb Unreserved(SkinRgb colour) {
    SkinRgb changed = colour;
    for (SkinRgb bit = 1; ReservedColours().count(changed); bit <<= 1) changed = colour ^ bit;
    return changed;
}

SkinBitmap Sanitized(const QImage& image) {
    SkinBitmap bitmap = tramel::ToSkinBitmap(image);
    for (SkinRgb& pixel : bitmap.pixels) pixel = Unreserved(pixel);
    return bitmap;
}

// The painted face with everything outside the outline in the transparent colour.
SkinBitmap PaintFace(const SkinDesign& design) {
    QImage art(design.face, QImage::Format_RGB32);
    art.fill(design.faceColour);
    {
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(design.outline);
        design.paintFace(painter);
    }
    QImage inside(design.face, QImage::Format_RGB32);
    inside.fill(Qt::black);
    {
        QPainter painter(&inside);
        painter.fillPath(design.outline, Qt::white);
    }
    SkinBitmap face = Sanitized(art);
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x)
            if (inside.pixel(x, y) != qRgb(255, 255, 255)) face.Set(x, y, kTransparent);
    return face;
}

int FramesOf(const ElementDesign& element) {
    return element.index == tramel::kAnimationElement ? element.animationFrames
                                                      : tramel::SkinFrameCount(element.index);
}

// The frames of an element, each painted over the element's part of the face.
std::vector<SkinBitmap> PaintFrames(const SkinDesign& design, const SkinBitmap& face,
                                    const ElementDesign& element) {
    QImage background(element.rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x) {
            const SkinRgb pixel = face.At(element.rect.x() + x, element.rect.y() + y);
            background.setPixel(x, y,
                                0xFF000000 | (pixel == kTransparent ? ToRgb(design.faceColour) : pixel));
        }
    std::vector<SkinBitmap> frames;
    for (int frame = 0; frame < FramesOf(element); ++frame) {
        QImage image = background;
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        element.paint(painter, QRectF(QPointF(0, 0), QSizeF(element.rect.size())), frame);
        painter.end();
        frames.push_back(Sanitized(image));
    }
    return frames;
}

SkinRgb PaletteEntry(const QColor& colour) {
    return colour.isValid() ? Unreserved(ToRgb(colour)) : kMarker;
}

// Palette row, face with the element rectangles, header mark, an empty frame area and the layout marks.
SkinBitmap Canvas(const SkinDesign& design, const SkinBitmap& face, int height) {
    const int header = face.height + 1;
    SkinBitmap bitmap(face.width, height, kFiller);
    const SkinRgb palette[] = {kMarker,
                               kTransparent,
                               PaletteEntry(design.highlight),
                               PaletteEntry(design.faceColour),
                               PaletteEntry(design.shadow),
                               PaletteEntry(design.text)};
    for (int x = 0; x < 6; ++x) bitmap.Set(x, 0, palette[x]);
    for (int i = 0; i < tramel::kSkinElementCount; ++i) bitmap.Set(kFirstElementColumn + i, 0, kMarker);
    Paste(bitmap, face, 0, 1);
    for (const ElementDesign& element : design.elements) {
        bitmap.Set(kFirstElementColumn + element.index, 0, ElementColour(element.index));
        const QRect& r = element.rect;
        bitmap.Fill({r.x(), r.y() + 1, r.width(), r.height()}, ElementColour(element.index));
    }
    bitmap.Set(0, header, kMarker);
    if (design.layout == tramel::SkinLayout::Side) {
        bitmap.Set(0, height - 2, kMarker);
        bitmap.Set(0, height - 1, kMarker);
    } else {
        bitmap.Set(face.width - 2, 0, kMarker);
        bitmap.Set(face.width - 1, 0, kMarker);
    }
    return bitmap;
}

[[noreturn]] void Refuse(const SkinDesign& design, const std::string& why) {
    throw std::runtime_error("skin " + design.name + ": " + why);
}

tramel::Skin Read(const SkinDesign& design, const SkinBitmap& bitmap) {
    std::optional<tramel::Skin> skin = tramel::ReadSkin(bitmap);
    if (!skin) Refuse(design, "the bitmap is no valid skin");
    return std::move(*skin);
}

// Where the reader cuts the frames: found by letting it read the skin over an empty frame area that is
// surely tall enough. The animation's frame after its last tells where the marker that ends it goes.
std::vector<std::vector<SkinRect>> FramePlaces(const SkinDesign& design, const SkinBitmap& face) {
    int tall = face.height + 4;
    for (const ElementDesign& element : design.elements)
        tall += (FramesOf(element) + 1) * element.rect.height();
    const tramel::Skin probe = Read(design, Canvas(design, face, tall));
    std::vector<std::vector<SkinRect>> places;
    for (const ElementDesign& element : design.elements) {
        std::vector<SkinRect> frames = probe.elements[element.index]->frames;
        const size_t wanted = FramesOf(element) + (element.index == tramel::kAnimationElement ? 1 : 0);
        if (frames.size() < wanted)
            Refuse(design, "the frames of element " + std::to_string(element.index) + " do not fit");
        frames.resize(wanted);
        places.push_back(std::move(frames));
    }
    return places;
}

void Check(const SkinDesign& design, const SkinBitmap& bitmap,
           const std::vector<std::vector<SkinRect>>& places) {
    const tramel::Skin skin = Read(design, bitmap);
    for (size_t e = 0; e < design.elements.size(); ++e) {
        const ElementDesign& element = design.elements[e];
        const std::optional<tramel::SkinElement>& read = skin.elements[element.index];
        const QRect& r = element.rect;
        if (!read || read->rect != SkinRect{r.x(), r.y(), r.width(), r.height()})
            Refuse(design, "element " + std::to_string(element.index) + " is not where it was drawn");
        if (read->frames != std::vector<SkinRect>(places[e].begin(), places[e].begin() + FramesOf(element)))
            Refuse(design, "element " + std::to_string(element.index) + " reads other frames");
    }
    if ((design.layout == tramel::SkinLayout::Side) != (skin.layout == tramel::SkinLayout::Side))
        Refuse(design, "the layout reads otherwise");
}

}  // namespace

SkinBitmap AssembleSkin(const SkinDesign& design) {
    if (design.face.width() < kFirstElementColumn + tramel::kSkinElementCount + 2)
        Refuse(design, "the face is too narrow for the palette row");
    const SkinBitmap face = PaintFace(design);
    const std::vector<std::vector<SkinRect>> places = FramePlaces(design, face);

    int bottom = face.height + 2;
    for (size_t e = 0; e < design.elements.size(); ++e)
        for (int f = 0; f < FramesOf(design.elements[e]); ++f)
            bottom = std::max(bottom, places[e][f].bottom());
    const int height = bottom + (design.layout == tramel::SkinLayout::Side ? 2 : 0);

    SkinBitmap bitmap = Canvas(design, face, height);
    for (size_t e = 0; e < design.elements.size(); ++e) {
        const ElementDesign& element = design.elements[e];
        const std::vector<SkinBitmap> frames = PaintFrames(design, face, element);
        for (size_t f = 0; f < frames.size(); ++f)
            Paste(bitmap, frames[f], places[e][f].left, places[e][f].top);
        if (element.index == tramel::kAnimationElement) {
            const SkinRect& after = places[e].back();
            if (bitmap.Contains(after.left, after.top)) bitmap.Set(after.left, after.top, kMarker);
        }
    }
    Check(design, bitmap, places);
    return bitmap;
}

void WriteSkinFile(const SkinBitmap& bitmap, const SkinDesign& design, const std::filesystem::path& file) {
    const QImage image = tramel::ToImage(bitmap);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) Refuse(design, "the bitmap could not be written");
    std::string bytes = buffer.data().toStdString() + "<SKININFO>" + design.info + "</SKININFO>\r\n";

    const QImage back =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP");
    if (back.isNull() || tramel::ToSkinBitmap(back).pixels != bitmap.pixels)
        Refuse(design, "the file does not read back to its pixels");
    const std::optional<tramel::SkinInfo> info = tramel::ReadSkinTrailer(bytes);
    if (!info || info->text.empty()) Refuse(design, "the information trailer does not read back");

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) Refuse(design, "could not write " + file.string());
}

}  // namespace skingen
