#pragma once
// A server's robots.txt as the Robots Exclusion Protocol (RFC 9309) reads it, for one crawler: the
// groups of its product token, else those of "*", their Allow and Disallow rules, and the rule that
// decides for a path. Whatever the file holds, reading it never fails: a line it cannot read is passed
// over, and a file without a group for the crawler allows everything.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// The product token this program's groups are found by.
inline constexpr std::string_view kRobotsProductToken = "Tramel";
// A crawler reads at least this much of a robots.txt; what comes after it is left out.
inline constexpr std::size_t kRobotsMaxBytes = 500 * 1024;

class RobotsRules {
public:
    // Allows everything: no robots.txt, or one that could not be had.
    RobotsRules() = default;
    // The rules `text` holds for the crawler `productToken` (compared without case).
    static RobotsRules Parse(std::string_view text, std::string_view productToken = kRobotsProductToken);

    // Whether the crawler may fetch `path` (the address's path with its query, "/" when it has none):
    // the rule with the longest pattern that matches decides, Allow before Disallow when two are as long;
    // no matching rule allows. "/robots.txt" itself is always allowed.
    bool Allows(std::string_view path) const;
    bool AllowsAll() const { return rules_.empty(); }

private:
    struct Rule {
        bool allow;
        std::string pattern;  // normalised; "*" any run of octets, a final "$" the end of the path
    };
    std::vector<Rule> rules_;
};

}  // namespace tramel
