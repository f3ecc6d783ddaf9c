#pragma once
// The text helpers of byte strings, for every floor. Pages, entries, settings and headers are bytes that
// are never decoded, so only A-Z fold and only ASCII letters and digits count as such. Nothing here follows
// the C locale: the Qt program sets it from the user's environment, where a Latin-1 locale would fold or
// accept bytes of UTF-8 names and change what a name, a path or an address is.
#include <algorithm>
#include <string>
#include <string_view>

namespace tramel {

inline bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

inline bool SameTextNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameTextNoCase(text.substr(0, prefix.size()), prefix);
}

// Where `part` first occurs in `text` without regard to case, or npos; an empty part is found at 0.
inline size_t FindTextNoCase(std::string_view text, std::string_view part) {
    if (part.empty()) return 0;
    if (part.size() > text.size()) return std::string_view::npos;
    // Every page and every download is sniffed with this: the places of the first byte, in either case,
    // are found with the library's fast search, and only there is the rest compared.
    const char lower = LowerAscii(part[0]);
    const char upper = IsAsciiLetter(lower) ? static_cast<char>(lower - 'a' + 'A') : lower;
    const size_t last = text.size() - part.size();
    size_t nextLower = text.find(lower);
    size_t nextUpper = upper == lower ? std::string_view::npos : text.find(upper);
    for (size_t at = std::min(nextLower, nextUpper); at <= last; at = std::min(nextLower, nextUpper)) {
        if (SameTextNoCase(text.substr(at, part.size()), part)) return at;
        (at == nextLower ? nextLower : nextUpper) = text.find(at == nextLower ? lower : upper, at + 1);
    }
    return std::string_view::npos;
}

inline bool ContainsNoCase(std::string_view text, std::string_view part) {
    return FindTextNoCase(text, part) != std::string_view::npos;
}

// Every control byte and the blank (all bytes up to ' '): what may surround the text of a page piece,
// a link or a message line.
inline constexpr std::string_view kBlankBytes{
    "\0\1\2\3\4\5\6\7\10\11\12\13\14\15\16\17\20\21\22\23\24\25\26\27\30\31\32\33\34\35\36\37 ", 33};

// `text` without its leading bytes that are in `front` and its trailing bytes that are in `back`.
// Settings lines keep their other control bytes (" \t" both ways); header values lose the line end
// libcurl leaves on them only at the back.
inline std::string_view Trim(std::string_view text, std::string_view front = kBlankBytes,
                             std::string_view back = kBlankBytes) {
    text.remove_prefix(std::min(text.find_first_not_of(front), text.size()));
    text.remove_suffix(text.size() - (text.find_last_not_of(back) + 1));
    return text;
}

// Whether `text` holds a control byte (below the blank, or DEL): texts from other programs that should be
// one line of text are refused when they do.
inline bool HasControlBytes(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// The text before the first `stop` (all of it when there is none).
inline std::string_view CutAt(std::string_view text, char stop) {
    return text.substr(0, text.find(stop));
}

}  // namespace tramel
