#pragma once
// A skin's picture as plain pixel data, so that the skin rules hold for any toolkit and can be checked
// without a display: the window side loads the file and hands over its pixels.
#include <cstdint>
#include <vector>

namespace tramel {

using SkinRgb = std::uint32_t;  // 0xRRGGBB; the byte above is ignored wherever colours are compared

struct SkinRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const SkinRect&) const = default;
};

struct SkinBitmap {
    int width = 0, height = 0;
    std::vector<SkinRgb> pixels;  // row by row from the top, `width` to a row

    SkinBitmap() = default;
    SkinBitmap(int w, int h, SkinRgb fill = 0);

    // Width and height not negative, and exactly one pixel for each place.
    bool WellFormed() const;
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The colour at (x, y), which must lie in the bitmap.
    SkinRgb At(int x, int y) const;
    void Set(int x, int y, SkinRgb colour);
    void Fill(const SkinRect& rect, SkinRgb colour);
};

// The part of `bitmap` under `rect`; places outside the bitmap are black.
SkinBitmap Crop(const SkinBitmap& bitmap, const SkinRect& rect);
// Copies `picture` onto `into` with its top-left corner at (left, top); what falls outside is left out.
void Paste(SkinBitmap& into, const SkinBitmap& picture, int left, int top);

}  // namespace tramel
