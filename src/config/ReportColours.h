#pragma once
// The report colours as the configuration stores them ("#RRGGBB") and as the colour editor shows them.
#include <string>
#include <string_view>

#include "config/Configuration.h"

namespace tramel {

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Reads "#RRGGBB" (the "#" may be missing, fewer digits are leading zeros). A text that is not a
// hexadecimal number of at most six digits gives `fallback`, the default text of that setting.
Rgb HTMLToColor(std::string_view text, std::string_view fallback);
// "#" and red, green and blue as two upper-case hexadecimal digits each.
std::string ColorToHTML(Rgb colour);

// The colour of the report setting `field` (ColBack, ColText, ...) of `config`: the setting's default
// when its text is not a colour.
Rgb ReportColour(const TConfiguration& config, std::string TConfiguration::*field);
// That colour as the report pages write it, "#RRGGBB": a text from a hand-edited .trc reaches a page
// only as a colour.
std::string ReportColourText(const TConfiguration& config, std::string TConfiguration::*field);

}  // namespace tramel
