#pragma once
// The layout of a page's frameset as nested panels: one panel per frame and one per inner frameset,
// with rectangles worked out for a given area. The frame dialog draws it; nothing here needs a window,
// so the layout of any page can be checked on its own.
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/UrlHtml.h"

namespace tramel {

enum class FrameDivision { Columns, Rows };

// One part of a frameset's "cols" or "rows" list.
struct FrameSize {
    enum class Unit {
        Percent,  // "25%": of the enclosing panel
        Pixels,   // "160": pixels of a frameset taken as 640 by 480, scaled to the enclosing panel
        Share,    // "*" or "2*": a share of what the other panels leave
    };
    Unit unit = Unit::Share;
    int value = 1;
    bool operator==(const FrameSize&) const = default;
};

// Reads one part of a size list. A part that is not a whole number (with "%" or "*" after it) is read
// as "*", so that its frame still gets room and can be chosen.
FrameSize ParseFrameSize(std::string_view part);

struct PanelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PanelRect&) const = default;
};

// A frame (clickable, no panels of its own) or a frameset holding its panels.
struct FramePanel {
    bool isFrameset = false;
    std::string name;  // frame: its "name" attribute, the panel's caption
    std::string src;   // frame: its "src" attribute exactly as written, the panel's hint and the choice
    FrameSize size;    // its part of the enclosing frameset's size list
    FrameDivision division = FrameDivision::Columns;  // frameset: how it divides
    std::vector<FramePanel> panels;                   // frameset: its panels in page order
    PanelRect rect;                                   // within the enclosing panel (SizeFramePanels)
};

// Reads the frameset tag at items[position] and everything up to its "/frameset" into `frameset`;
// returns the position of that "/frameset" item (items.size() when there is none). A frameset without
// "cols" and "rows" gets no panels. Script items must have been removed. Framesets nested more than 16
// deep are passed over without panels.
size_t ReadFrameset(const HtmlItems& items, size_t position, FramePanel& frameset);

// Places the panels of `frameset`, and those of its inner framesets, in an area of width by height.
// Parts before the first share are laid from the start, the panels from the first share on end at the
// far edge, and the shares divide what the others leave. Whole-number arithmetic throughout.
void SizeFramePanels(FramePanel& frameset, int width, int height);

// The frameset of a page's items (scripts removed), read from the first "frameset" tag among the first
// 500 items; a frameset panel without panels when there is none.
FramePanel ReadFrameLayout(const HtmlItems& items);

}  // namespace tramel
