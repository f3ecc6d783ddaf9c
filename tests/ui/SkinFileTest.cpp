/*
 * Checks how ReadSkin takes a bitmap apart. Row 0 holds the palette and one colour per element,
 * the rows down to a mark in column 0 are the face, and the frames lie below that mark. An element
 * is found by searching the face for its colour; its size then decides how its frames are cut, one
 * element after the other. The tests draw a valid sketch, change one thing and compare the layout,
 * palette, rectangles or frames. Random bitmaps at the end check the bounds.
 */
#include "ui/SkinFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "ui/SkinFileSketch.h"

namespace tramel {
namespace {

using test::ElementColour;
using test::kFace;
using test::kMarker;
using test::SkinSketch;

// The face is 40 x 11: twelve rows above the header mark, less the palette row.
constexpr int kW = 40, kHeader = 12, kH = 40;

// A smaller `height` cuts off the frame area from below and leaves the face as it is.
SkinSketch TopSkin(int height = kH) {
    SkinSketch sketch(kW, kHeader, height, SkinLayout::Top);
    sketch.Required();
    return sketch;
}

TEST(ReadSkin, TakesTheLayoutFromTheMarksInTheCorners) {
    // A layout needs both of its marks. The sketch starts with the two at the end of row 0, so
    // clearing one of them is enough to leave no layout.
    const struct {
        const char* what;
        std::function<void(SkinSketch&)> change;
        std::optional<SkinLayout> layout;
    } cases[] = {
        {"marks at the end of row 0", [](SkinSketch&) {}, SkinLayout::Top},
        {"marks at the end of column 0",
         [](SkinSketch& s) {
             s.Pixel(kW - 2, 0, kFace)
                 .Pixel(kW - 1, 0, kFace)
                 .Pixel(0, kH - 2, kMarker)
                 .Pixel(0, kH - 1, kMarker);
         },
         SkinLayout::Side},
        {"both: the side wins", [](SkinSketch& s) { s.Pixel(0, kH - 2, kMarker).Pixel(0, kH - 1, kMarker); },
         SkinLayout::Side},
        {"neither", [](SkinSketch& s) { s.Pixel(kW - 2, 0, kFace); }, std::nullopt},
        {"one side mark only", [](SkinSketch& s) { s.Pixel(kW - 2, 0, kFace).Pixel(0, kH - 1, kMarker); },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SkinSketch sketch = TopSkin();
        c.change(sketch);
        const std::optional<Skin> skin = ReadSkin(sketch.bitmap());
        ASSERT_EQ(skin.has_value(), c.layout.has_value()) << c.what;
        if (skin) {
            EXPECT_EQ(skin->layout, *c.layout) << c.what;
        }
    }
}

TEST(ReadSkin, NeedsAHeaderOfAtLeastTenRows) {
    // The first mark below row 0 in column 0 decides. With marks at 5 and 12 the header is 5 rows,
    // too few, and the later mark does not rescue it; with 11 and 15 it is 11.
    const struct {
        int header;
        std::optional<int> earlierMark;
        std::optional<int> expected;
    } cases[] = {{12, std::nullopt, 12},
                 {10, std::nullopt, 10},
                 {9, std::nullopt, std::nullopt},
                 {12, 5, std::nullopt},
                 {15, 11, 11}};
    for (const auto& c : cases) {
        SkinSketch sketch(kW, c.header, kH, SkinLayout::Top);
        sketch.Required();
        if (c.earlierMark) sketch.Pixel(0, *c.earlierMark, kMarker);
        const std::optional<Skin> skin = ReadSkin(sketch.bitmap());
        ASSERT_EQ(skin.has_value(), c.expected.has_value()) << c.header;
        if (skin) {
            EXPECT_EQ(skin->headerHeight, *c.expected);
            EXPECT_EQ(skin->face.height, *c.expected - 1);
            EXPECT_EQ(skin->face.width, kW);
        }
    }
    // Without the mark nothing separates the face from the frames, so the bitmap is refused.
    SkinSketch noMark = TopSkin();
    noMark.Pixel(0, kHeader, kFace);
    EXPECT_FALSE(ReadSkin(noMark.bitmap()));
}

TEST(ReadSkin, RefusesASkinWithoutARequiredElement) {
    for (int required : kRequiredSkinElements) {
        SkinSketch absent = TopSkin();
        // The marker in an element's palette column means that the skin does not have it.
        absent.Announce(required, kMarker);
        EXPECT_FALSE(ReadSkin(absent.bitmap())) << "absent " << required;

        SkinSketch undrawn = TopSkin();
        // The rectangle is in face coordinates, which Draw takes too, so painting it over removes
        // exactly the element's pixels.
        const SkinRect where = ReadSkin(undrawn.bitmap())->elements[required]->rect;
        undrawn.Draw(where, kFace);
        EXPECT_FALSE(ReadSkin(undrawn.bitmap())) << "not drawn " << required;

        // Fill works in bitmap coordinates: row 14 lies below the header mark, where the search
        // for elements does not look.
        undrawn.Fill({30, kHeader + 2, 4, 4}, ElementColour(required));
        EXPECT_FALSE(ReadSkin(undrawn.bitmap())) << "drawn below the face " << required;
    }
    EXPECT_TRUE(ReadSkin(TopSkin().bitmap()));
}

TEST(ReadSkin, ReadsThePaletteWithMarkerMeaningTheSystemColour) {
    SkinSketch sketch = TopSkin();
    // Columns 2 to 5 are highlight, face, shadow and text. The marker in one of them reads as no
    // value, here for face and text.
    sketch.Pixel(2, 0, 0x112233).Pixel(3, 0, kMarker).Pixel(4, 0, 0x445566).Pixel(5, 0, kMarker);
    sketch.Pixel(0, 0, 0xFF000000 | kMarker);  // the byte above the colour does not count
    const SkinPalette palette = ReadSkin(sketch.bitmap()).value().palette;
    EXPECT_EQ(palette.marker, kMarker);
    EXPECT_EQ(palette.transparent, test::kHole);
    EXPECT_EQ(palette.highlight, 0x112233u);
    EXPECT_EQ(palette.face, std::nullopt);
    EXPECT_EQ(palette.shadow, 0x445566u);
    EXPECT_EQ(palette.text, std::nullopt);
}

// Fails the test when the bitmap gives no skin at all, so that an empty result from a valid skin
// means the element is absent.
std::optional<SkinRect> RectOf(const SkinSketch& sketch, int element) {
    const std::optional<Skin> skin = ReadSkin(sketch.bitmap());
    if (!skin) {
        ADD_FAILURE() << "no skin";
        return std::nullopt;
    }
    if (!skin->elements[element]) return std::nullopt;
    return skin->elements[element]->rect;
}

TEST(ReadSkin, PlacesElementsWhereTheirColourFirstShowsRowByRow) {
    // The first pixel of the colour, row by row, is the top left corner. The width is the run to
    // the right of it and the height the run below it, both from that pixel alone.
    const struct {
        const char* what;
        std::function<void(SkinSketch&)> draw;
        int element;
        std::optional<SkinRect> rect;
    } cases[] = {
        {"one rectangle",
         [](SkinSketch& s) {
             s.Element(5, {7, 6, 6, 2});
         },
         5, SkinRect{7, 6, 6, 2}},
        {"the earlier row wins over the earlier column",
         [](SkinSketch& s) {
             // The pixel at (35, 6) comes before the one at (22, 7), because row 6 is searched
             // first.
             s.Element(7, {22, 7, 3, 2}).Draw({35, 6, 2, 4}, ElementColour(7));
         },
         7, SkinRect{35, 6, 2, 4}},
        {"measured from that pixel only",
         [](SkinSketch& s) {
             // The run along row 6 is 5 wide and the one down column 25 is 4 high, giving 5 x 4.
             // The block at (27, 8) has the same colour but touches neither run.
             s.Element(8, {25, 6, 5, 1})
                 .Draw({25, 6, 1, 4}, ElementColour(8))
                 .Draw({27, 8, 9, 3}, ElementColour(8));
         },
         8, SkinRect{25, 6, 5, 4}},
        {"height ends with the face",
         [](SkinSketch& s) {
             // The colour goes on below the face, yet the height stays 3: face rows 8 to 10 are
             // the last of its 11 rows.
             s.Element(9, {30, 8, 2, 3}).Fill({30, kHeader, 2, 5}, ElementColour(9));
         },
         9, SkinRect{30, 8, 2, 3}},
        {"announced but not drawn", [](SkinSketch& s) { s.Announce(6, 0x123456); }, 6, std::nullopt},
        {"element 25 shares element 0's colour", [](SkinSketch& s) { s.Announce(25, ElementColour(0)); }, 25,
         SkinRect{1, 1, 4, 4}},
        {"element 0 keeps its place beside a sharer", [](SkinSketch& s) { s.Announce(25, ElementColour(0)); },
         0, SkinRect{1, 1, 4, 4}},
        {"two others sharing: the second starts one pixel on",
         [](SkinSketch& s) { s.Announce(11, ElementColour(10)); }, 11, SkinRect{7, 1, 3, 4}},
        {"a third sharer of element 0 starts one pixel on",
         [](SkinSketch& s) { s.Announce(11, ElementColour(0)).Announce(12, ElementColour(0)); }, 12,
         SkinRect{2, 1, 3, 4}},
        {"a colour like the transparent one takes the first hole",
         [](SkinSketch& s) {
             // The transparent colour is searched like any other, so the element lands on the
             // first hole of the face.
             s.Draw({30, 3, 2, 2}, test::kHole).Announce(7, test::kHole);
         },
         7, SkinRect{30, 3, 2, 2}},
        {"a colour like the face's takes the first face pixel", [](SkinSketch& s) { s.Announce(7, kFace); },
         7, SkinRect{0, 0, kW, kHeader - 1}},
    };
    for (const auto& c : cases) {
        SkinSketch sketch = TopSkin();
        c.draw(sketch);
        EXPECT_EQ(RectOf(sketch, c.element), c.rect) << c.what;
    }
    // The other side of the sharing case above: element 10 keeps its full rectangle while element
    // 11 starts one pixel to the right.
    SkinSketch shared = TopSkin();
    shared.Announce(11, ElementColour(10));
    EXPECT_EQ(RectOf(shared, 10), (SkinRect{6, 1, 4, 4}));
}

std::vector<SkinRect> FramesOf(const SkinSketch& sketch, int element) {
    const std::optional<Skin> skin = ReadSkin(sketch.bitmap());
    if (!skin || !skin->elements[element]) {
        ADD_FAILURE() << "element " << element << " missing";
        return {};
    }
    return skin->elements[element]->frames;
}

// One row below the header mark, 13 in these sketches.
constexpr int kRow = kHeader + 1;  // the first row of frames

TEST(ReadSkin, CutsFramesInRowsFromTheLeft) {
    using Frames = std::vector<SkinRect>;
    // Frames are laid out in element order, each as large as its element. Element 0 takes x 0 to
    // 19 and element 10 takes 20 to 31, so element 13 has room for two frames at 32 and 36; its
    // third would end at 44, past the width of 40, and moves to the next row.
    const struct {
        const char* what;
        std::function<void(SkinSketch&)> change;
        int height;
        int element;
        Frames frames;
    } cases[] = {
        {"five frames for element 0",
         [](SkinSketch&) {},
         kH,
         0,
         {{0, kRow, 4, 4}, {4, kRow, 4, 4}, {8, kRow, 4, 4}, {12, kRow, 4, 4}, {16, kRow, 4, 4}}},
        {"three for element 10, after element 0's",
         [](SkinSketch&) {},
         kH,
         10,
         {{20, kRow, 4, 4}, {24, kRow, 4, 4}, {28, kRow, 4, 4}}},
        {"a frame beyond the width starts a new row",
         [](SkinSketch&) {},
         kH,
         13,
         {{32, kRow, 4, 4}, {36, kRow, 4, 4}, {0, kRow + 4, 4, 4}}},
        {"one frame for elements 5 to 9",
         [](SkinSketch& s) {
             // Element 7 comes between 0 and 10, so its single 3 x 2 frame sits at x 20, right
             // after the five of element 0.
             s.Element(7, {30, 5, 3, 2});
         },
         kH,
         7,
         {{20, kRow, 3, 2}}},
        {"the marker at a frame's corner starts a new row",
         [](SkinSketch& s) { s.Pixel(8, kRow, kMarker); },
         kH,
         0,
         {{0, kRow, 4, 4}, {4, kRow, 4, 4}, {0, kRow + 4, 4, 4}, {4, kRow + 4, 4, 4}, {8, kRow + 4, 4, 4}}},
        {"a new row starts below the row's lowest frame",
         [](SkinSketch& s) {
             // Element 10 is now 7 high, so the row after it starts at kRow + 7 although the
             // frames of element 13 are 4 high.
             s.Fill({6, 1, 4, 9}, kFace).Element(10, {6, 1, 4, 7});
         },
         kH,
         13,
         {{32, kRow, 4, 4}, {36, kRow, 4, 4}, {0, kRow + 7, 4, 4}}},
        {"cutting stops at the bitmap's bottom",
         [](SkinSketch&) {},
         kRow + 4,
         13,
         {{32, kRow, 4, 4}, {36, kRow, 4, 4}}},
        {"a frame may reach past the bottom",
         [](SkinSketch&) {},
         kRow + 5,
         14,
         {{4, kRow + 4, 4, 4}, {8, kRow + 4, 4, 4}, {12, kRow + 4, 4, 4}}},
    };
    for (const auto& c : cases) {
        SkinSketch sketch = TopSkin(c.height);
        c.change(sketch);
        EXPECT_EQ(FramesOf(sketch, c.element), c.frames) << c.what;
    }
    // Running out of rows does not refuse the skin: element 14, whose frames would start at kRow +
    // 4, is present with no frames.
    const std::optional<Skin> cut = ReadSkin(TopSkin(kRow + 4).bitmap());
    EXPECT_TRUE(cut->elements[14]->frames.empty());
}

// Element 25 (4 x 4) after the required ones: its frames start at (16, kRow + 4), six fit in that row.
TEST(ReadSkin, AnimationRunsOnWhileFramesFollow) {
    // For this element the marker ends the animation instead of starting a new row. Six frames fit
    // from x 16 to 39 and ten in a full row, so a marker at x 16 of the next row gives 6 + 4 = 10.
    const struct {
        const char* what;
        std::function<void(SkinSketch&)> change;
        int height;
        size_t frames;
    } cases[] = {
        {"the marker after ten frames", [](SkinSketch& s) { s.Pixel(16, kRow + 8, kMarker); }, kH, 10},
        {"the marker right after the first", [](SkinSketch& s) { s.Pixel(20, kRow + 4, kMarker); }, kH, 1},
        {"the marker where the next row would start", [](SkinSketch& s) { s.Pixel(0, kRow + 8, kMarker); },
         kH, 6},
        {"the bitmap's end", [](SkinSketch&) {}, kRow + 12, 6 + 10},
    };
    for (const auto& c : cases) {
        SkinSketch sketch = TopSkin(c.height);
        sketch.Element(25, {25, 1, 4, 4});
        c.change(sketch);
        const std::vector<SkinRect> frames = FramesOf(sketch, 25);
        ASSERT_EQ(frames.size(), c.frames) << c.what;
        EXPECT_EQ(frames[0], (SkinRect{16, kRow + 4, 4, 4})) << c.what;
        // The seventh frame is the first of the next row, back at x 0.
        if (c.frames > 6) {
            EXPECT_EQ(frames[6], (SkinRect{0, kRow + 8, 4, 4})) << c.what;
        }
    }
}

TEST(ReadSkin, PaintsFrameZeroOverEachElementInTheFace) {
    SkinSketch sketch = TopSkin();
    // The odd pixel at offset (1, 1) shows whether the frame lands unshifted: element 10 lies at
    // (6, 1) in the face, so it must turn up at (7, 2).
    sketch.Fill({20, kRow, 4, 4}, 0x0000AA).Pixel(21, kRow + 1, 0x0000BB);  // element 10's first frame
    const Skin skin = ReadSkin(sketch.bitmap()).value();
    EXPECT_EQ(skin.face.At(6, 1), 0x0000AAu);
    EXPECT_EQ(skin.face.At(7, 2), 0x0000BBu);
    // Column 5 is the gap between elements 0 and 10 and must keep the face colour.
    EXPECT_EQ(skin.face.At(5, 1), kFace);
    // The identifying colours serve to find the elements; any left over would show in the finished
    // face.
    for (int y = 0; y < skin.face.height; ++y)
        for (int x = 0; x < skin.face.width; ++x)
            for (int i : kRequiredSkinElements)
                ASSERT_NE(skin.face.At(x, y), ElementColour(i)) << x << "," << y;
    // Here the coordinates count from the frame's own corner, not from the face.
    EXPECT_EQ(SkinFrame(skin, 10, 0).At(1, 1), 0x0000BBu);
}

TEST(SkinFrame, FillsWhatLiesBeyondTheBitmapWithBlack) {
    // Element 14's first frame starts at kRow + 4, the bitmap's last row, so one of its four rows
    // has pixels to copy.
    const Skin skin = ReadSkin(TopSkin(kRow + 5).bitmap()).value();
    const SkinBitmap partial = SkinFrame(skin, 14, 0);
    ASSERT_EQ(partial.width, 4);
    ASSERT_EQ(partial.height, 4);
    EXPECT_EQ(partial.At(0, 0), test::kFrameArea);
    EXPECT_EQ(partial.At(0, 1), 0u);
}

TEST(SkinFrameCount, FiveOneThreeAndTheAnimationFromOne) {
    // The pairs sit at the edges of the ranges 0 to 4, 5 to 9 and 10 to 24. For element 25 the
    // count is the starting value, as its real number depends on the bitmap.
    const std::pair<int, int> cases[] = {{0, 5}, {4, 5}, {5, 1}, {9, 1}, {10, 3}, {24, 3}, {25, 1}};
    for (const auto& [element, count] : cases) EXPECT_EQ(SkinFrameCount(element), count) << element;
}

TEST(ReadSkin, RefusesMalformedAndTinyBitmaps) {
    // One pixel fewer than width times height: the size must be checked before any pixel is read.
    SkinBitmap cut = TopSkin().bitmap();
    cut.pixels.pop_back();
    EXPECT_FALSE(ReadSkin(cut));
    EXPECT_FALSE(ReadSkin(SkinBitmap()));
    // In bitmaps this small the corner marks fall on each other or next to each other, and all
    // pixels being markers satisfies them, so the refusal must come from elsewhere.
    for (int w = 1; w < 4; ++w)
        for (int h = 1; h < 4; ++h) EXPECT_FALSE(ReadSkin(SkinBitmap(w, h, kMarker))) << w << "x" << h;
}

// Bitmaps of a few colours, so that marks, elements and frames all turn up somewhere: reading them never
// reaches outside the bitmap (the sanitized build checks), and what it gives lies in the picture.
TEST(ReadSkin, ArbitraryBitmapsGiveElementsInsideTheFace) {
    std::mt19937 random(7);
    // The marker and the colours of four elements are frequent here, which makes headers and
    // elements likely to appear by chance.
    const SkinRgb colours[] = {
        kMarker, kFace, ElementColour(0), ElementColour(10), ElementColour(13), ElementColour(14)};
    int skins = 0;
    for (int round = 0; round < 3000; ++round) {
        SkinBitmap bitmap(1 + random() % 48, 1 + random() % 48);
        for (SkinRgb& pixel : bitmap.pixels) pixel = colours[random() % std::size(colours)];
        const bool side = random() % 2;
        // The corner marks are set by hand, since random pixels would seldom give a layout and
        // most rounds would end early.
        bitmap.Set(0, 0, kMarker);
        bitmap.Set(side ? 0 : bitmap.width - 1, side ? bitmap.height - 1 : 0, kMarker);
        // With a single row or column the second mark would fall outside the bitmap.
        if (bitmap.width > 1 && bitmap.height > 1)
            bitmap.Set(side ? 0 : bitmap.width - 2, side ? bitmap.height - 2 : 0, kMarker);
        const std::optional<Skin> skin = ReadSkin(bitmap);
        if (!skin) continue;
        ++skins;
        for (const auto& element : skin->elements) {
            if (!element) continue;
            EXPECT_GE(element->rect.left, 0);
            EXPECT_LE(element->rect.right(), skin->face.width);
            EXPECT_LE(element->rect.bottom(), skin->face.height);
            for (const SkinRect& frame : element->frames) {
                EXPECT_LE(frame.right(), bitmap.width);
                // The bottom is left unchecked because a frame may reach past the bitmap's end;
                // its top row may not.
                EXPECT_LT(frame.top, bitmap.height);
            }
        }
    }
    // If no round gave a skin, the checks in the loop would have passed without running.
    EXPECT_GT(skins, 0);
}

}  // namespace
}  // namespace tramel
