/*
 * Builds, reads and copies rectangular pictures whose pixels lie in one vector. Filling and
 * copying by rectangle clip at the edges, while access to a single pixel checks nothing, so the
 * callers here test the bounds first.
 */
#include "ui/SkinBitmap.h"

#include <algorithm>

namespace tramel {

namespace {
constexpr SkinRgb kColourBits = 0xFFFFFF;
}  // namespace

// Negative sizes become 0. The pixel count uses the clamped members, which works because width and
// height are declared before pixels.
SkinBitmap::SkinBitmap(int w, int h, SkinRgb fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<size_t>(width) * height, fill) {}

bool SkinBitmap::WellFormed() const {
    return width >= 0 && height >= 0 &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
}

SkinRgb SkinBitmap::At(int x, int y) const {
    // In a bitmap 10 wide, (3, 2) is index 23. Masking here means that Crop and Paste drop the top
    // byte from what they copy.
    return pixels[static_cast<size_t>(y) * width + x] & kColourBits;
}

void SkinBitmap::Set(int x, int y, SkinRgb colour) {
    pixels[static_cast<size_t>(y) * width + x] = colour;
}

void SkinBitmap::Fill(const SkinRect& rect, SkinRgb colour) {
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom(), height); ++y)
        for (int x = std::max(rect.left, 0); x < std::min(rect.right(), width); ++x) Set(x, y, colour);
}

SkinBitmap Crop(const SkinBitmap& bitmap, const SkinRect& rect) {
    SkinBitmap part(rect.width, rect.height);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
            if (bitmap.Contains(rect.left + x, rect.top + y))
                part.Set(x, y, bitmap.At(rect.left + x, rect.top + y));
    return part;
}

void Paste(SkinBitmap& into, const SkinBitmap& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (into.Contains(left + x, top + y)) into.Set(left + x, top + y, picture.At(x, y));
}

}  // namespace tramel
