#pragma once
// Skin bitmaps drawn in the tests: a palette row, a face with element rectangles, a frame area.
#include "ui/SkinFile.h"

namespace tramel::test {

inline constexpr SkinRgb kMarker = 0xFF00FF;
inline constexpr SkinRgb kHole = 0x00FF00;  // the transparent colour
inline constexpr SkinRgb kFace = 0x808080;
inline constexpr SkinRgb kFrameArea = 0x404040;

// The identifying colour of element i in these sketches.
inline SkinRgb ElementColour(int i) {
    return 0x100000 + static_cast<SkinRgb>(i) * 0x000901;
}

class SkinSketch {
public:
    // `width` x `height`, face rows 1 to `header` - 1, the layout marks of `layout`; no element present.
    SkinSketch(int width, int header, int height, SkinLayout layout)
        : bitmap_(width, height, kFace), header_(header) {
        for (int x = 0; x < width; ++x) bitmap_.Set(x, 0, kFace);
        bitmap_.Set(0, 0, kMarker);
        bitmap_.Set(1, 0, kHole);
        for (int i = 0; i < kSkinElementCount && 10 + i < width; ++i) bitmap_.Set(10 + i, 0, kMarker);
        bitmap_.Fill({0, header + 1, width, height - header - 1}, kFrameArea);
        for (int x = 0; x < width; ++x) bitmap_.Set(x, header, kFace);
        bitmap_.Set(0, header, kMarker);
        if (layout == SkinLayout::Side) {
            bitmap_.Set(0, height - 2, kMarker);
            bitmap_.Set(0, height - 1, kMarker);
        } else {
            bitmap_.Set(width - 2, 0, kMarker);
            bitmap_.Set(width - 1, 0, kMarker);
        }
    }

    // Element `i` present, drawn at `face` (face coordinates: bitmap row = face row + 1).
    SkinSketch& Element(int i, SkinRect face) {
        Announce(i, ElementColour(i));
        Draw(face, ElementColour(i));
        return *this;
    }
    SkinSketch& Announce(int i, SkinRgb colour) {
        bitmap_.Set(10 + i, 0, colour);
        return *this;
    }
    SkinSketch& Draw(SkinRect face, SkinRgb colour) {
        bitmap_.Fill({face.left, face.top + 1, face.width, face.height}, colour);
        return *this;
    }
    // The four elements every skin needs, each 4 x 4, along the face's second row.
    SkinSketch& Required() {
        for (int n = 0; int i : kRequiredSkinElements) Element(i, {1 + 5 * n++, 1, 4, 4});
        return *this;
    }
    SkinSketch& Pixel(int x, int y, SkinRgb colour) {
        bitmap_.Set(x, y, colour);
        return *this;
    }
    SkinSketch& Fill(SkinRect rect, SkinRgb colour) {
        bitmap_.Fill(rect, colour);
        return *this;
    }

    int header() const { return header_; }
    const SkinBitmap& bitmap() const { return bitmap_; }

private:
    SkinBitmap bitmap_;
    int header_;
};

}  // namespace tramel::test
