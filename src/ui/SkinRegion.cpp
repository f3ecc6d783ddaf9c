/*
 * Scans a skin's face row by row and turns its non-transparent pixels into rectangles, joining
 * neighbouring rows with equal runs.
 */
#include "ui/SkinRegion.h"

#include <algorithm>

namespace tramel {
namespace {

// Half-open: `end` is the first pixel past the run, so end - start is its width.
struct Run {
    int start = 0, end = 0;
    bool operator==(const Run&) const = default;
};

// The runs of row `y` whose colour is not `transparent`: each ends at the first transparent pixel or at the
// row's end.
std::vector<Run> RowRuns(const SkinBitmap& face, SkinRgb transparent, int y) {
    std::vector<Run> runs;
    const SkinRgb colour = transparent & 0xFFFFFF;
    for (int x = 0; x < face.width;) {
        while (x < face.width && face.At(x, y) == colour) ++x;
        const int start = x;
        while (x < face.width && face.At(x, y) != colour) ++x;
        // A row ending in transparent pixels leaves an empty stretch here, which is no run.
        if (x > start) runs.push_back({start, x});
    }
    return runs;
}

void AddBand(std::vector<SkinRect>& region, const std::vector<Run>& runs, int top, int bottom) {
    for (const Run& run : runs) region.push_back({run.start, top, run.end - run.start, bottom - top});
}

}  // namespace

std::vector<SkinRect> FaceRegion(const SkinBitmap& face, SkinRgb transparent) {
    std::vector<SkinRect> region;
    std::vector<Run> band;
    int bandTop = 0;
    for (int y = 0; y < face.height; ++y) {
        std::vector<Run> runs = RowRuns(face, transparent, y);
        if (runs == band) continue;
        // With runs {2,5} in rows 0 and 1 and {0,6} in row 2, this adds {2,0,3,2} at y = 2. An
        // empty band adds nothing.
        AddBand(region, band, bandTop, y);
        band = std::move(runs);
        bandTop = y;
    }
    // The loop closes a band only when a different row follows, so the last one is closed here.
    AddBand(region, band, bandTop, face.height);
    return region;
}

}  // namespace tramel
