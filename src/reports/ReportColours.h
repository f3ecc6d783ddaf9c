#pragma once
// The report colours as the configuration stores them ("#RRGGBB") and as the colour editor shows them
// (red, green and blue parts).
#include <string>
#include <string_view>

namespace tramel {

struct ReportColour {
    int red = 0, green = 0, blue = 0;  // 0..255
    bool operator==(const ReportColour&) const = default;
};

// Reads "#RRGGBB" (the "#" may be missing; a shorter number has zeros in front). A text that is not a
// hexadecimal number gives black, so that a spoiled setting shows and can be chosen anew.
ReportColour HTMLToColor(std::string_view text);

// "#" and red, green and blue as two upper-case hexadecimal digits each.
std::string ColorToText(ReportColour colour);

}  // namespace tramel
