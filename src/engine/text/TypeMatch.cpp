// File-type patterns: "*" wildcards and ";"-separated pattern lists.
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"

namespace tramel {

namespace {

// The text begins with the part before the first "*", holds the middle parts in order after it
// and ends with the part after the last "*", none of them overlapping.
bool MatchStars(std::string_view text, std::string_view pattern) {
    const size_t firstStar = pattern.find('*');
    if (firstStar == std::string_view::npos) return text == pattern;
    const size_t lastStar = pattern.rfind('*');
    const std::string_view head = pattern.substr(0, firstStar), tail = pattern.substr(lastStar + 1);
    // The length test keeps head and tail from sharing characters: "aba" begins with "ab" and ends
    // with "ba", but for "ab*ba" it has 3 characters where 4 are needed, so it does not match.
    if (text.size() < head.size() + tail.size() || !text.starts_with(head) || !text.ends_with(tail))
        return false;
    std::string_view middle = text.substr(head.size(), text.size() - head.size() - tail.size());
    // Taking each part at its leftmost place leaves the most text for the parts after it, so no
    // earlier choice has to be undone. A single "*" skips the loop, and "**" gives an empty part
    // that is found at once.
    for (size_t star = firstStar; star < lastStar;) {
        const size_t next = pattern.find('*', star + 1);
        const std::string_view part = pattern.substr(star + 1, next - star - 1);
        const size_t at = middle.find(part);
        if (at == std::string_view::npos) return false;
        middle.remove_prefix(at + part.size());
        star = next;
    }
    return true;
}

}  // namespace

bool WildcardMatch(std::string_view text, std::string_view pattern, bool ignoreCase) {
    if (!ignoreCase) return MatchStars(text, pattern);
    return MatchStars(LowerAscii(text), LowerAscii(pattern));
}

bool MatchesAnyPattern(std::string_view name, std::string_view patterns) {
    FieldReader reader(patterns, ";", "\"");
    // An empty field, as in "*.gif;;*.jpg", is a pattern without "*" and so matches only an empty
    // name.
    for (std::string pattern; reader.Next(&pattern);)
        if (WildcardMatch(name, pattern, true)) return true;
    return false;
}

bool MatchTypes(std::string_view name, std::string_view patterns, std::string_view exclude) {
    if (name.empty()) return false;
    // Without patterns a name passes unless it contains `exclude` in exactly this case; the test
    // below ignores case.
    if (patterns.empty()) return exclude.empty() || name.find(exclude) == std::string_view::npos;
    if (!exclude.empty() && ContainsNoCase(name, exclude)) return false;
    return MatchesAnyPattern(name, patterns);
}

bool MatchPictureTypes(std::string_view name, std::string_view patterns) {
    // The default list goes in here because MatchTypes takes an empty list as "accept everything".
    return MatchTypes(name, patterns.empty() ? "*.jpg;*.jpeg;*.gif" : patterns, "");
}

}  // namespace tramel
