/*
 * Checks that FaceRegion turns a face bitmap into the rectangles that cover its non-transparent
 * pixels. Small faces drawn as text are compared with exact rectangle lists, then random faces are
 * checked against the rules such a list must obey. A rectangle is given as left, top, width,
 * height.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ui/SkinRegion.h"

namespace tramel {
namespace {

constexpr SkinRgb kHole = 0x00FF00, kSolid = 0x336699;

// A face drawn as text: "." is the transparent colour, anything else a face pixel.
SkinBitmap Face(const std::vector<std::string>& rows) {
    // The width comes from the first row, so the other rows must be at least as long; no rows give
    // a 0 x 0 bitmap.
    SkinBitmap face(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    // Adding the character gives different letters different colours, so rows such as "#.ab.#" and
    // "#.##.#" merge by where their holes lie and not by equal pixels.
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x) face.Set(x, y, rows[y][x] == '.' ? kHole : kSolid + rows[y][x]);
    return face;
}

TEST(FaceRegion, CoversTheFaceWithoutItsHolesInBands) {
    using Rects = std::vector<SkinRect>;
    // Neighbouring rows with the same holes share one band: rows 2 and 3 of the first case give
    // three rectangles of height 2. In "x.", "xx", "x.", "x." the first row stays apart from the
    // last two because a different row lies between.
    const struct {
        const char* what;
        std::vector<std::string> rows;
        Rects region;
    } cases[] = {
        {"holes in the middle and at the edges",
         {"..##..", "######", "#.ab.#", "#.##.#", "......", "##..##"},
         {{2, 0, 2, 1}, {0, 1, 6, 1}, {0, 2, 1, 2}, {2, 2, 2, 2}, {5, 2, 1, 2}, {0, 5, 2, 1}, {4, 5, 2, 1}}},
        {"no hole", {"abc", "def"}, {{0, 0, 3, 2}}},
        {"all transparent", {"...", "..."}, {}},
        {"one pixel", {"...", ".x.", "..."}, {{1, 1, 1, 1}}},
        {"a run to the row's end", {"..xx"}, {{2, 0, 2, 1}}},
        {"rows alike only after a different one",
         {"x.", "xx", "x.", "x."},
         {{0, 0, 1, 1}, {0, 1, 2, 1}, {0, 2, 1, 2}}},
        {"no rows", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FaceRegion(Face(c.rows), kHole), c.region) << c.what;
}

TEST(FaceRegion, IgnoresTheByteAboveTheColour) {
    SkinBitmap face = Face({"x.x"});
    face.Set(1, 0, 0xFF000000 | kHole);
    EXPECT_EQ(FaceRegion(face, kHole), (std::vector<SkinRect>{{0, 0, 1, 1}, {2, 0, 1, 1}}));
}

// On faces of random holes: every face pixel lies in exactly one rectangle, no hole in any, and the
// rectangles keep the band form (same top, same height; left to right without touching; bands downwards).
TEST(FaceRegion, HoldsExactlyTheFacePixelsOfArbitraryFaces) {
    // The fixed seed repeats the same faces on each run, so a failure can be reproduced from its
    // round number.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        SkinBitmap face(1 + random() % 30, 1 + random() % 30);
        const unsigned holes = random() % 4;  // from no holes to mostly holes
        // The grid at every third row and fifth column is a hole even when `holes` is 0.
        for (int y = 0; y < face.height; ++y)
            for (int x = 0; x < face.width; ++x)
                face.Set(x, y, random() % 4 < holes || (y % 3 == 0 && x % 5 == 0) ? kHole : kSolid);
        const std::vector<SkinRect> region = FaceRegion(face, kHole);
        // Counts the rectangles over each pixel, which exposes overlaps as well as gaps.
        std::vector<int> covered(face.pixels.size(), 0);
        for (size_t i = 0; i < region.size(); ++i) {
            const SkinRect& r = region[i];
            for (int y = r.top; y < r.bottom(); ++y)
                for (int x = r.left; x < r.right(); ++x) ++covered[y * face.width + x];
            if (i == 0) continue;
            const SkinRect& before = region[i - 1];
            if (before.top == r.top) {
                EXPECT_EQ(before.height, r.height);
                // Strictly less: two rectangles of a band that touched would have to be one.
                EXPECT_LT(before.right(), r.left);
            } else {
                EXPECT_GE(r.top, before.bottom());
            }
        }
        for (int y = 0; y < face.height; ++y)
            for (int x = 0; x < face.width; ++x)
                ASSERT_EQ(covered[y * face.width + x], face.At(x, y) == kHole ? 0 : 1)
                    << round << ": " << x << "," << y;
    }
}

}  // namespace
}  // namespace tramel
