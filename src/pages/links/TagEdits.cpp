#include "pages/links/TagEdits.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tramel {

bool TagEdits::touches(size_t first, size_t last) const {
    auto next = places_.upper_bound(last);
    return next != places_.begin() && std::prev(next)->second.end > first;
}

void TagEdits::replace(size_t start, size_t end, std::string_view text) {
    places_.emplace(start, Replaced{end, text});
}

std::string TagEdits::before(Places::const_iterator place, size_t reach) const {
    std::vector<std::string_view> pieces;  // from the place backwards
    for (size_t at = place->first; reach > 0;) {
        const bool first = place == places_.begin();
        const size_t gapStart = first ? 0 : std::prev(place)->second.end;
        const size_t take = std::min(reach, at - gapStart);
        pieces.push_back(original_.substr(at - take, take));
        reach -= take;
        if (first || reach == 0) break;
        --place;
        const std::string_view text = place->second.text;
        const size_t fromText = std::min(reach, text.size());
        pieces.push_back(text.substr(text.size() - fromText));
        reach -= fromText;
        at = place->first;
    }
    std::string out;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) out.append(*piece);
    return out;
}

std::string TagEdits::after(Places::const_iterator place, size_t reach) const {
    std::string out;
    for (size_t at = place->second.end; reach > 0;) {
        ++place;
        const size_t gapEnd = place == places_.end() ? original_.size() : place->first;
        const size_t take = std::min(reach, gapEnd - at);
        out.append(original_.substr(at, take));
        reach -= take;
        if (place == places_.end() || reach == 0) break;
        const std::string_view text = place->second.text;
        const size_t fromText = std::min(reach, text.size());
        out.append(text.substr(0, fromText));
        reach -= fromText;
        at = place->second.end;
    }
    return out;
}

std::string TagEdits::around(size_t start, size_t reach, size_t& textAt) const {
    const auto place = places_.find(start);
    std::string out = before(place, reach);
    textAt = out.size();
    out.append(place->second.text);
    return out + after(place, reach);
}

std::string TagEdits::text() const {
    std::string out;
    size_t at = 0;
    for (const auto& [start, replaced] : places_) {
        out.append(original_.substr(at, start - at)).append(replaced.text);
        at = replaced.end;
    }
    return out.append(original_.substr(at));
}

}  // namespace tramel
