#pragma once
// The skin bitmap: one picture that carries the window's face, its outline, its colours and the places and
// images of up to 26 elements that stand in for the window's controls.
//
//   row 0          (0,0) the marker colour M, (1,0) the transparent colour, (2..5,0) highlight, face,
//                  shadow and text colours (M: the system's), (10+i,0) the colour of element i (M: absent)
//   rows 1..h-1    the face, with each element's rectangle drawn in its colour; h is the first row below
//                  0 whose pixel in column 0 is M, and at least 10
//   rows h+1..     the frames of the elements, packed in rows from the left
//
// M in the two last pixels of column 0 puts the skin at the left of the list, M in the two last pixels of
// row 0 puts it above. A bitmap that says neither, or whose face is too low or lacks a required element,
// is no skin.
#include <array>
#include <optional>
#include <vector>

#include "ui/SkinBitmap.h"

namespace tramel {

inline constexpr int kSkinElementCount = 26;
inline constexpr int kMinSkinHeaderHeight = 10;
inline constexpr int kAnimationElement = 25;
// The import button, the options button, close and the system element: a skin without any of them could
// not be used.
inline constexpr std::array<int, 4> kRequiredSkinElements{0, 10, 13, 14};

enum class SkinLayout { Top, Side };

// A colour given as the marker colour stands for the system's own: none here.
struct SkinPalette {
    SkinRgb marker = 0, transparent = 0;
    std::optional<SkinRgb> highlight, face, shadow, text;
};

struct SkinElement {
    SkinRect rect;                 // in face coordinates
    std::vector<SkinRect> frames;  // in bitmap coordinates; fewer than the element takes when the bitmap ends
};

struct Skin {
    SkinLayout layout = SkinLayout::Top;
    int headerHeight = 0;
    SkinPalette palette;
    SkinBitmap bitmap;  // the whole picture, which the frames are cut from
    SkinBitmap face;    // rows 1 to h-1, with frame 0 of every element painted over its rectangle
    std::array<std::optional<SkinElement>, kSkinElementCount> elements;
};

// The frames element `element` takes: 5 for elements 0 to 4, 1 for 5 to 9, 3 for 10 to 24; the
// animation takes 1 and one more for each frame that follows.
int SkinFrameCount(int element);

// The skin the bitmap describes; nothing when it is no valid skin.
std::optional<Skin> ReadSkin(SkinBitmap bitmap);

// The picture of frame `frame` of a placed element (places beyond the bitmap are black).
SkinBitmap SkinFrame(const Skin& skin, int element, int frame);

}  // namespace tramel
