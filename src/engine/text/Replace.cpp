// Replacement and escapes: ReplaceAll keeps replacing until no occurrence is left.
#include <algorithm>
#include <vector>

#include "engine/text/StrDiv.h"

namespace tramel {

namespace {

// Matches `pattern` against a growing text one character at a time (Knuth-Morris-Pratt): the state
// is the length of the longest end of the text read so far that begins `pattern`.
class PatternMatcher {
public:
    explicit PatternMatcher(std::string_view pattern) : pattern_(pattern), border_(pattern.size(), 0) {
        for (size_t i = 1, k = 0; i < pattern_.size(); ++i) {
            while (k > 0 && pattern_[i] != pattern_[k]) k = border_[k - 1];
            if (pattern_[i] == pattern_[k]) ++k;
            border_[i] = k;
        }
    }
    size_t Step(size_t state, char c) const {
        while (state > 0 && pattern_[state] != c) state = border_[state - 1];
        return pattern_[state] == c ? state + 1 : 0;
    }
    // The state after reading `text`, which must not contain the whole pattern.
    size_t StateAfter(std::string_view text) const {
        size_t state = 0;
        for (char c : text) state = Step(state, c);
        return state;
    }

private:
    std::string_view pattern_;
    std::vector<size_t> border_;
};

std::string_view Tail(std::string_view text, size_t length) {
    return text.substr(text.size() - std::min(text.size(), length));
}

// One left-to-right pass replacing each occurrence once.
std::string ReplaceOnce(std::string_view text, std::string_view oldText, std::string_view newText) {
    std::string result;
    size_t from = 0;
    for (size_t at; (at = text.find(oldText, from)) != std::string_view::npos; from = at + oldText.size()) {
        result.append(text.substr(from, at - from));
        result.append(newText);
    }
    result.append(text.substr(from));
    return result;
}

}  // namespace

// Replacing the first occurrence and searching again from the beginning is quadratic. The same
// result comes from one pass that moves characters from the input to the output and, whenever the
// output ends with `oldText`, drops it and puts `newText` back in front of the input: the output
// never contains an occurrence, so that one is the leftmost of the whole text, and a match the
// replacement creates with the output's end is still found. Only the last |old|-1 output characters
// can take part in a new match, so the matcher state is rebuilt from them after each replacement.
std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText) {
    const size_t first = oldText.empty() ? std::string_view::npos : text.find(oldText);
    if (first == std::string_view::npos) return std::string(text);
    // A replacement that contains what it replaces would never end: replace each occurrence once.
    if (newText.find(oldText) != std::string_view::npos) return ReplaceOnce(text, oldText, newText);

    const PatternMatcher matcher(oldText);
    std::string out(text.substr(0, first));
    std::string pending;  // characters to read before text[next], in reverse order
    size_t next = first;
    size_t state = matcher.StateAfter(Tail(out, oldText.size() - 1));
    while (!pending.empty() || next < text.size()) {
        char c;
        if (pending.empty()) {
            c = text[next++];
        } else {
            c = pending.back();
            pending.pop_back();
        }
        out.push_back(c);
        state = matcher.Step(state, c);
        if (state < oldText.size()) continue;
        out.resize(out.size() - oldText.size());
        pending.append(newText.rbegin(), newText.rend());
        state = matcher.StateAfter(Tail(out, oldText.size() - 1));
    }
    return out;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// A "%" without two hexadecimal digits after it is kept with the characters that follow it.
std::string PercentDecode(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%' || i + 2 >= text.size()) {
            result.push_back(text[i++]);
            continue;
        }
        const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
            result.append(text.substr(i, 3));
        else
            result.push_back(static_cast<char>(high * 16 + low));
        i += 3;
    }
    return result;
}

std::string HashToEscape(std::string_view text) {
    return ReplaceAll(text, "#", "%23");
}

}  // namespace tramel
