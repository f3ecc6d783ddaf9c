#pragma once
// The outline of a skinned window: every pixel of the face that is not the transparent colour belongs to
// the window, every transparent one lies outside it.
#include <vector>

#include "ui/SkinBitmap.h"

namespace tramel {

// The face's pixels that are not `transparent`, as rectangles in bands: each row's runs of such pixels,
// with rows whose runs are the same joined into one band. Rectangles of a band share their top and
// height, never touch, and come left to right; bands come top to bottom. That is the form a window system
// takes a region in at once, instead of uniting thousands of rectangles one by one.
std::vector<SkinRect> FaceRegion(const SkinBitmap& face, SkinRgb transparent);

}  // namespace tramel
