#include "pages/import/FrameLayout.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/text/StrDiv.h"
#include "platform/Ascii.h"

namespace tramel {

namespace {

constexpr size_t kFramesetSearchItems = 500;
// Framesets nested deeper than this are ignored: the panels could not be told apart anyway, and
// reading, sizing and drawing them would take one stack frame per level.
constexpr int kMaxFramesetDepth = 16;
// Pixel sizes are written for a frameset of this size.
constexpr int kPixelFrameWidth = 640;
constexpr int kPixelFrameHeight = 480;

// The whole number at the start of `text`, or -1 when it has none. Larger numbers than any screen
// holds are cut to a bound, so that no arithmetic overflows.
int LeadingNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end == text.data()) return -1;
    if (error == std::errc::result_out_of_range) return text.front() == '-' ? 0 : 1'000'000;
    return std::clamp(value, 0, 1'000'000);
}

// The parts of a size list, handed out one per panel; the last part serves every further panel.
class SizeList {
public:
    explicit SizeList(std::string_view spec) {
        FieldReader reader(spec, ",");
        std::string part;
        while (reader.Next(&part)) parts_.push_back(ParseFrameSize(part));
    }
    FrameSize Next() {
        if (parts_.empty()) return {};
        const FrameSize size = parts_[std::min(next_, parts_.size() - 1)];
        ++next_;
        return size;
    }

private:
    std::vector<FrameSize> parts_;
    size_t next_ = 0;
};

// The fixed length of a panel along the frameset's division, or 0 for a share.
int64_t FixedLength(const FrameSize& size, FrameDivision division, int extent) {
    const int pixelExtent = division == FrameDivision::Columns ? kPixelFrameWidth : kPixelFrameHeight;
    switch (size.unit) {
        case FrameSize::Unit::Percent:
            return std::min<int64_t>(int64_t{size.value} * extent / 100, extent);
        case FrameSize::Unit::Pixels:
            return std::min<int64_t>(int64_t{size.value} * extent / pixelExtent, extent);
        case FrameSize::Unit::Share:
            return 0;
    }
    return 0;
}

// The lengths of all panels: fixed ones as written, shares dividing the rest by their weights (the
// last share takes what the rounding leaves, so the shares close the gap exactly).
std::vector<int64_t> Lengths(const FramePanel& frameset, int extent) {
    std::vector<int64_t> lengths;
    int64_t fixed = 0, weights = 0;
    for (const FramePanel& panel : frameset.panels) {
        lengths.push_back(FixedLength(panel.size, frameset.division, extent));
        fixed += lengths.back();
        if (panel.size.unit == FrameSize::Unit::Share) weights += panel.size.value;
    }
    const int64_t rest = std::max<int64_t>(0, extent - fixed);
    int64_t given = 0, weightsSeen = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        const FrameSize& size = frameset.panels[i].size;
        if (size.unit != FrameSize::Unit::Share) continue;
        weightsSeen += size.value;
        const int64_t upTo = weights > 0 ? rest * weightsSeen / weights : 0;
        lengths[i] = upTo - given;
        given = upTo;
    }
    return lengths;
}

int ToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, -(int64_t{1} << 30), int64_t{1} << 30));
}

}  // namespace

FrameSize ParseFrameSize(std::string_view part) {
    const std::string_view text = Trim(part);
    if (text.ends_with('*')) {
        const int weight = LeadingNumber(text.substr(0, text.size() - 1));
        return {FrameSize::Unit::Share, weight > 0 ? weight : 1};
    }
    const bool percent = text.find('%') != std::string_view::npos;
    const int value = LeadingNumber(text);
    if (value < 0) return {};
    return {percent ? FrameSize::Unit::Percent : FrameSize::Unit::Pixels, value};
}

namespace {

// The position of the "/frameset" that closes the frameset at items[position], counting the nested
// ones without descending into them; items.size() when there is none.
size_t SkipFrameset(const HtmlItems& items, size_t position) {
    size_t open = 1;
    for (++position; position < items.size(); ++position) {
        const std::string name = LowerAscii(TagName(items[position]));
        if (name == "frameset") ++open;
        if (name == "/frameset" && --open == 0) break;
    }
    return position;
}

size_t ReadFramesetAt(const HtmlItems& items, size_t position, FramePanel& frameset, int depth) {
    const std::string& tag = items[position];
    std::string spec = GetAttr(tag, "cols");
    frameset.isFrameset = true;
    frameset.division = FrameDivision::Columns;
    if (spec.empty()) {
        spec = GetAttr(tag, "rows");
        frameset.division = FrameDivision::Rows;
    }
    SizeList sizes(spec);
    for (++position; position < items.size();) {
        const std::string name = LowerAscii(TagName(items[position]));
        if (name == "/frameset") break;
        if (name == "frame") {
            FramePanel& frame = frameset.panels.emplace_back();
            frame.name = GetAttr(items[position], "name");
            frame.src = GetAttr(items[position], "src");
            frame.size = sizes.Next();
            ++position;
        } else if (name == "frameset" && depth >= kMaxFramesetDepth) {
            // No page needs more; a deeper one is passed over whole, without a stack frame per level.
            position = SkipFrameset(items, position) + 1;
        } else if (name == "frameset") {
            FramePanel inner;
            inner.size = sizes.Next();
            position = ReadFramesetAt(items, position, inner, depth + 1) + 1;
            frameset.panels.push_back(std::move(inner));
        } else {
            ++position;
        }
    }
    // Without a division the frameset shows nothing, but its content is still passed over as a whole.
    if (spec.empty()) frameset.panels.clear();
    return position;
}

}  // namespace

size_t ReadFrameset(const HtmlItems& items, size_t position, FramePanel& frameset) {
    return ReadFramesetAt(items, position, frameset, 1);
}

void SizeFramePanels(FramePanel& frameset, int width, int height) {
    const bool columns = frameset.division == FrameDivision::Columns;
    const int extent = columns ? width : height;
    const std::vector<int64_t> lengths = Lengths(frameset, extent);
    const auto firstShare = std::find_if(frameset.panels.begin(), frameset.panels.end(),
                                         [](const auto& p) { return p.size.unit == FrameSize::Unit::Share; });
    const size_t anchoredFromEnd = static_cast<size_t>(firstShare - frameset.panels.begin());

    std::vector<int64_t> starts(lengths.size());
    int64_t start = 0;
    for (size_t i = 0; i < anchoredFromEnd; ++i) {
        starts[i] = start;
        start += lengths[i];
    }
    int64_t end = extent;
    for (size_t i = lengths.size(); i-- > anchoredFromEnd;) {
        end -= lengths[i];
        starts[i] = end;
    }

    for (size_t i = 0; i < frameset.panels.size(); ++i) {
        FramePanel& panel = frameset.panels[i];
        panel.rect = columns ? PanelRect{ToInt(starts[i]), 0, ToInt(lengths[i]), height}
                             : PanelRect{0, ToInt(starts[i]), width, ToInt(lengths[i])};
        if (panel.isFrameset) SizeFramePanels(panel, panel.rect.width, panel.rect.height);
    }
}

FramePanel ReadFrameLayout(const HtmlItems& items) {
    FramePanel root;
    root.isFrameset = true;
    const size_t searched = std::min(items.size(), kFramesetSearchItems);
    for (size_t i = 0; i < searched; ++i) {
        if (LowerAscii(TagName(items[i])) == "frameset") {
            ReadFrameset(items, i, root);
            break;
        }
    }
    return root;
}

}  // namespace tramel
