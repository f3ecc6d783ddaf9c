// Shortening a URL for a caption that is too narrow; each call takes away a little more.
#include <algorithm>

#include "engine/text/StrDiv.h"

namespace tramel {

namespace {

// Drops the middle directories: the text after the first half of the "/" becomes "..", followed by
// what lies from the second "/" after that on.
std::string ShortenPath(std::string_view text, size_t slashes) {
    size_t cut = 0;
    for (size_t seen = 0; seen < slashes / 2; ++seen) cut = text.find('/', cut) + 1;
    std::string result(text.substr(0, cut));
    result += "..";
    size_t keep = std::min(text.size(), cut + 2);
    for (int met = 0; met < 2 && keep != std::string_view::npos; ++met)
        keep = text.find('/', keep + (met ? 1 : 0));
    if (keep != std::string_view::npos) result += text.substr(keep);
    return result;
}

// Puts "...." in place of the eight characters around the middle.
std::string ShortenMiddle(std::string_view text) {
    const size_t middle = text.size() / 2;  // 1-based position of the middle character
    std::string result(text.substr(0, middle >= 5 ? middle - 5 : 0));
    result += "....";
    if (middle + 3 < text.size()) result += text.substr(middle + 3);
    return result;
}

}  // namespace

std::string ShortenForDisplay(std::string_view text) {
    const std::string_view counted = text.ends_with('/') ? text.substr(0, text.size() - 1) : text;
    const size_t slashes = std::count(counted.begin(), counted.end(), '/');
    return slashes >= 3 ? ShortenPath(text, slashes) : ShortenMiddle(text);
}

}  // namespace tramel
