// Names for local files: validity, numbered variants and names made from titles.
#include <cstdio>

#include "engine/text/StrDiv.h"

namespace tramel {

char BoolChar(bool flag) {
    return flag ? '1' : '0';
}

std::string_view FileExtension(std::string_view path) {
    const size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || path.find_first_of("/\\", dot) != std::string_view::npos) return {};
    return path.substr(dot);
}

bool IsValidName(std::string_view text) {
    return !text.empty() && text.find_first_of("<>*?:/\\\"|") == std::string_view::npos;
}

namespace {

struct NumberRead {
    long value = 0;
    bool complete = false;  // every character belonged to the number
};

// Reads an integer the way the numbered names were always read: leading blanks, an optional sign,
// "$" for hexadecimal; the value read so far is kept when a character does not belong to it.
NumberRead ReadNumber(std::string_view text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    long sign = 1;
    if (text[i] == '+' || text[i] == '-') sign = text[i++] == '-' ? -1 : 1;
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    NumberRead read;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) break;
        read.value = read.value * (hex ? 16 : 10) + digit;
        anyDigit = true;
    }
    read.value *= sign;
    read.complete = anyDigit && i == text.size();
    return read;
}

}  // namespace

std::string NextNumberedName(std::string_view path) {
    if (path.empty()) return "document";
    const std::string_view ext = FileExtension(path);
    std::string_view stem = path.substr(0, path.size() - ext.size());
    long number = 0;
    if (stem.size() > 6 && stem[stem.size() - 6] == '-') {
        const NumberRead read = ReadNumber(stem.substr(stem.size() - 5));
        number = read.value;
        if (read.complete) stem.remove_suffix(6);
    }
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "-%.5ld", number + 1);
    return std::string(stem) + suffix + std::string(ext);
}

std::string ReplaceControlBytes(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '-';
    return out;
}

size_t Utf8CutPoint(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text.size();
    // Walk back over continuation bytes to the lead byte of the character that crosses the limit.
    size_t lead = limit;
    while (lead > 0 && limit - lead < 3 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
    const unsigned char first = static_cast<unsigned char>(text[lead]);
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    // Only a lead byte whose character would not fit moves the cut; other bytes (Latin-1 text) stay.
    return lead < limit && first >= 0xC0 && lead + length > limit ? lead : limit;
}

// A title or name from a page made into one safe path component: no separators, no line breaks or
// other control bytes, never "." or "..", at most 57 bytes and never half a UTF-8 character.
std::string ValidDirName(std::string_view text) {
    std::string name = ReplaceAll(text, "#", "-");
    name = ReplaceAll(name, "%20", " ");
    name = ReplaceAll(name, "\n", "  ");
    name = ReplaceAll(name, "\r", "  ");
    name = ReplaceAll(name, "  ", " ");
    name = ReplaceControlBytes(name);
    for (char& c : name)
        if (std::string_view("?><|:/\\*\"").find(c) != std::string_view::npos) c = '-';
    name.resize(Utf8CutPoint(name, 57));
    if (name == "." || name == "..") name = "-";
    return name;
}

}  // namespace tramel
