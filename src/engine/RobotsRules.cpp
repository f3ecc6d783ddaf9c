#include "engine/RobotsRules.h"

#include <algorithm>

#include "platform/Ascii.h"

namespace tramel {
namespace {

constexpr std::string_view kBlanks = " \t";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// One form for the same path however it is written: an escaped unreserved character is unescaped, every
// other escape is written in capitals, and octets that must be escaped are. A "*" is kept as it is (in a
// pattern a wildcard, of which a run counts as one).
std::string Normalised(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = high < 0 ? -1 : HexValue(text[i + 2]);
            if (low < 0) {
                AppendEscaped(out, c);  // a lone "%" stands for itself
                continue;
            }
            const auto decoded = static_cast<unsigned char>(high * 16 + low);
            if (Unreserved(decoded))
                out += static_cast<char>(decoded);
            else
                AppendEscaped(out, decoded);
            i += 2;
        } else if (c <= 0x20 || c >= 0x7F) {
            AppendEscaped(out, c);
        } else if (c != '*' || out.empty() || out.back() != '*') {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Whether `pattern` matches `path` from its start: "*" stands for any run of octets, and a "$" at the
// end of the pattern for the end of the path; without it the pattern need only match a beginning. The
// last "*" is taken back first, which is linear for the usual patterns and never worse than their
// product.
bool Matches(std::string_view pattern, std::string_view path) {
    const bool anchored = pattern.ends_with('$');
    if (anchored) pattern.remove_suffix(1);
    std::size_t p = 0, s = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    for (;;) {
        if (p == pattern.size()) {
            if (!anchored || s == path.size()) return true;
        } else if (pattern[p] == '*') {
            star = p++;
            resume = s;
            continue;
        } else if (s < path.size() && pattern[p] == path[s]) {
            ++p;
            ++s;
            continue;
        }
        if (star == std::string_view::npos || resume >= path.size()) return false;
        p = star + 1;
        s = ++resume;
    }
}

// A user-agent line names the crawler by its product token: letters, "_" and "-", whatever follows.
bool NamesCrawler(std::string_view value, std::string_view productToken) {
    std::size_t end = 0;
    while (end < value.size() && (IsAsciiLetter(value[end]) || value[end] == '_' || value[end] == '-')) ++end;
    return end > 0 && SameTextNoCase(value.substr(0, end), productToken);
}

// The text up to the limit, without the line the limit cuts.
std::string_view Readable(std::string_view text) {
    if (text.size() <= kRobotsMaxBytes) return text;
    text = text.substr(0, kRobotsMaxBytes);
    const std::size_t lastBreak = text.find_last_of("\r\n");
    return lastBreak == std::string_view::npos ? std::string_view() : text.substr(0, lastBreak);
}

}  // namespace

RobotsRules RobotsRules::Parse(std::string_view text, std::string_view productToken) {
    text = Readable(text);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Rule> ours, everyones;
    bool oursFound = false;
    bool agentLines = false;  // the lines just read name user agents: one more joins their group
    bool forUs = false, forEveryone = false;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = CutAt(line, '#');
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, colon), kBlanks, kBlanks);
        const std::string_view value = Trim(line.substr(colon + 1), kBlanks, kBlanks);
        if (SameTextNoCase(key, "user-agent")) {
            if (!agentLines) forUs = forEveryone = false;  // a new group begins
            agentLines = true;
            if (value == "*") forEveryone = true;
            if (NamesCrawler(value, productToken)) forUs = oursFound = true;
            continue;
        }
        const bool allow = SameTextNoCase(key, "allow");
        if (!allow && !SameTextNoCase(key, "disallow")) continue;  // sitemap and others: no part of a group
        agentLines = false;
        if (value.empty()) continue;  // an empty rule says nothing
        Rule rule{allow, Normalised(value)};
        if (forEveryone) everyones.push_back(rule);
        if (forUs) ours.push_back(std::move(rule));
    }
    RobotsRules rules;
    rules.rules_ = oursFound ? std::move(ours) : std::move(everyones);
    return rules;
}

bool RobotsRules::Allows(std::string_view path) const {
    if (rules_.empty()) return true;
    const std::string normalised = Normalised(path.empty() ? std::string_view("/") : path);
    if (normalised == "/robots.txt") return true;
    std::size_t longest = 0;
    bool allowed = true;
    for (const Rule& rule : rules_) {
        if (!Matches(rule.pattern, normalised)) continue;
        const std::size_t length = rule.pattern.size();
        if (length > longest || (length == longest && rule.allow)) allowed = rule.allow;
        longest = std::max(longest, length);
    }
    return allowed;
}

}  // namespace tramel
