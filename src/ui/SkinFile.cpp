#include "ui/SkinFile.h"

#include <algorithm>

namespace tramel {
namespace {

constexpr int kFirstElementColumn = 10;
constexpr int kHighlightColumn = 2, kFaceColumn = 3, kShadowColumn = 4, kTextColumn = 5;

using ElementColours = std::array<std::optional<SkinRgb>, kSkinElementCount>;
using ElementRects = std::array<std::optional<SkinRect>, kSkinElementCount>;

// The colour at (x, y); none beyond the bitmap, which no colour equals.
std::optional<SkinRgb> ColourAt(const SkinBitmap& bitmap, int x, int y) {
    if (!bitmap.Contains(x, y)) return std::nullopt;
    return bitmap.At(x, y);
}

bool IsMarker(const SkinBitmap& bitmap, int x, int y) {
    return ColourAt(bitmap, x, y) == ColourAt(bitmap, 0, 0);
}

std::optional<SkinRgb> PaletteColour(const SkinBitmap& bitmap, int column) {
    if (IsMarker(bitmap, column, 0)) return std::nullopt;
    return ColourAt(bitmap, column, 0);
}

SkinPalette ReadPalette(const SkinBitmap& bitmap) {
    SkinPalette palette;
    palette.marker = bitmap.At(0, 0);
    palette.transparent = ColourAt(bitmap, 1, 0).value_or(palette.marker);
    palette.highlight = PaletteColour(bitmap, kHighlightColumn);
    palette.face = PaletteColour(bitmap, kFaceColumn);
    palette.shadow = PaletteColour(bitmap, kShadowColumn);
    palette.text = PaletteColour(bitmap, kTextColumn);
    return palette;
}

std::optional<SkinLayout> ReadLayout(const SkinBitmap& bitmap) {
    const int w = bitmap.width, h = bitmap.height;
    if (IsMarker(bitmap, 0, h - 2) && IsMarker(bitmap, 0, h - 1)) return SkinLayout::Side;
    if (IsMarker(bitmap, w - 2, 0) && IsMarker(bitmap, w - 1, 0)) return SkinLayout::Top;
    return std::nullopt;
}

std::optional<int> ReadHeaderHeight(const SkinBitmap& bitmap) {
    for (int y = 1; y < bitmap.height; ++y)
        if (IsMarker(bitmap, 0, y)) return y;
    return std::nullopt;
}

ElementColours ReadElementColours(const SkinBitmap& bitmap) {
    ElementColours colours;
    for (int i = 0; i < kSkinElementCount; ++i) colours[i] = PaletteColour(bitmap, kFirstElementColumn + i);
    return colours;
}

// The rectangle of the element whose colour starts at (x, y): as wide as the colour runs to the right, as
// high as it runs down within the face; in face coordinates, which begin at bitmap row 1.
SkinRect MeasureElement(const SkinBitmap& bitmap, int x, int y, int headerHeight) {
    const SkinRgb colour = bitmap.At(x, y);
    int right = x, bottom = y;
    while (right < bitmap.width && bitmap.At(right, y) == colour) ++right;
    while (bottom < headerHeight && bitmap.At(x, bottom) == colour) ++bottom;
    return {x, y - 1, right - x, bottom - y};
}

// Each element goes where its colour first shows, row by row; at one pixel the elements are tried in
// order, and only element 0 lets a later one start at the same pixel.
ElementRects PlaceElements(const SkinBitmap& bitmap, int headerHeight, const ElementColours& colours) {
    ElementRects rects;
    int unplaced = static_cast<int>(std::count_if(colours.begin(), colours.end(), [](auto c) { return c; }));
    for (int y = 1; y < headerHeight && unplaced > 0; ++y) {
        for (int x = 0; x < bitmap.width && unplaced > 0; ++x) {
            const SkinRgb colour = bitmap.At(x, y);
            for (int i = 0; i < kSkinElementCount; ++i) {
                if (rects[i] || colours[i] != colour) continue;
                rects[i] = MeasureElement(bitmap, x, y, headerHeight);
                --unplaced;
                if (i != 0) break;
            }
        }
    }
    return rects;
}

// Where the next frame goes: frames are laid left to right, and a frame that does not fit in the width,
// or whose corner holds the marker colour, starts a new row below the lowest frame of the row before.
class FrameCursor {
public:
    FrameCursor(const SkinBitmap& bitmap, int top) : bitmap_(bitmap), y_(top), rowBottom_(top) {}

    // The place of the next frame of this size; none once the frames have run past the bitmap's end.
    std::optional<SkinRect> Next(int width, int height) {
        if (x_ + width > bitmap_.width || IsMarker(bitmap_, x_, y_)) NewRow();
        if (y_ >= bitmap_.height) return std::nullopt;
        const SkinRect place{x_, y_, width, height};
        x_ += width;
        rowBottom_ = std::max(rowBottom_, place.bottom());
        return place;
    }

    // Whether another frame of this size would find a picture where it starts: a pixel of the bitmap that
    // is not the marker colour.
    bool MoreFollow(int width) const {
        const bool fits = x_ + width <= bitmap_.width;
        const int x = fits ? x_ : 0, y = fits ? y_ : rowBottom_;
        return bitmap_.Contains(x, y) && !IsMarker(bitmap_, x, y);
    }

private:
    void NewRow() {
        x_ = 0;
        y_ = rowBottom_;
    }

    const SkinBitmap& bitmap_;
    int x_ = 0, y_, rowBottom_;
};

void CutFrames(const SkinBitmap& bitmap, int headerHeight,
               std::array<std::optional<SkinElement>, kSkinElementCount>& elements) {
    FrameCursor cursor(bitmap, headerHeight + 1);
    for (int i = 0; i < kSkinElementCount; ++i) {
        if (!elements[i]) continue;
        SkinElement& element = *elements[i];
        const int w = element.rect.width, h = element.rect.height;
        for (int frame = 0, count = SkinFrameCount(i); frame < count; ++frame) {
            const std::optional<SkinRect> place = cursor.Next(w, h);
            if (!place) break;
            element.frames.push_back(*place);
            if (i == kAnimationElement && frame + 1 == count && cursor.MoreFollow(w)) ++count;
        }
    }
}

SkinBitmap PaintedFace(const SkinBitmap& bitmap, int headerHeight,
                       const std::array<std::optional<SkinElement>, kSkinElementCount>& elements) {
    SkinBitmap face = Crop(bitmap, {0, 1, bitmap.width, headerHeight - 1});
    for (const auto& element : elements)
        if (element && !element->frames.empty())
            Paste(face, Crop(bitmap, element->frames.front()), element->rect.left, element->rect.top);
    return face;
}

}  // namespace

int SkinFrameCount(int element) {
    if (element < 5) return 5;
    if (element < 10) return 1;
    if (element < kAnimationElement) return 3;
    return 1;
}

std::optional<Skin> ReadSkin(SkinBitmap bitmap) {
    if (!bitmap.WellFormed() || bitmap.width == 0 || bitmap.height == 0) return std::nullopt;
    const std::optional<SkinLayout> layout = ReadLayout(bitmap);
    const std::optional<int> headerHeight = ReadHeaderHeight(bitmap);
    if (!layout || !headerHeight || *headerHeight < kMinSkinHeaderHeight) return std::nullopt;

    const ElementRects rects = PlaceElements(bitmap, *headerHeight, ReadElementColours(bitmap));
    for (int required : kRequiredSkinElements)
        if (!rects[required]) return std::nullopt;

    Skin skin;
    skin.layout = *layout;
    skin.headerHeight = *headerHeight;
    skin.palette = ReadPalette(bitmap);
    for (int i = 0; i < kSkinElementCount; ++i)
        if (rects[i]) skin.elements[i] = SkinElement{*rects[i], {}};
    CutFrames(bitmap, *headerHeight, skin.elements);
    skin.face = PaintedFace(bitmap, *headerHeight, skin.elements);
    skin.bitmap = std::move(bitmap);
    return skin;
}

SkinBitmap SkinFrame(const Skin& skin, int element, int frame) {
    return Crop(skin.bitmap, skin.elements.at(element).value().frames.at(frame));
}

}  // namespace tramel
