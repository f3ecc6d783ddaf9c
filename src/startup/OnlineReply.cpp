#include "startup/OnlineReply.h"

#include <vector>

#include "platform/Ascii.h"

namespace tramel {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Takes the line that an LF ends off the front of `rest`, trimmed; none when no LF is left.
std::optional<std::string> TakeHeaderLine(std::string_view& rest) {
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string line(Trim(rest.substr(0, end)));
    rest.remove_prefix(end + 1);
    return line;
}

// The lines of a text whose lines end in CR LF or LF; a last line end makes no empty line after it.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// A form value: letters, digits and "-._~" as they are, every other byte as %XX.
std::string FormEncoded(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// The length of the UTF-8 character at the front of `bytes`; 0 when it is not one.
size_t Utf8CharLength(std::string_view bytes) {
    const unsigned char lead = static_cast<unsigned char>(bytes.front());
    if (lead < 0x80) return 1;
    const size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                          : lead >= 0xE0                ? 3
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                                                        : 0;
    if (length == 0 || bytes.size() < length) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return 0;
    return length;
}

bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t length = Utf8CharLength(bytes);
        if (length == 0) return false;
        bytes.remove_prefix(length);
    }
    return true;
}

}  // namespace

OnlineReply SplitOnlineReply(std::string_view reply) {
    OnlineReply parts;
    std::string_view rest = reply;
    if (TakeHeaderLine(rest)) {
        if (std::optional<std::string> version = TakeHeaderLine(rest)) {
            parts.version = std::move(*version);
            if (std::optional<std::string> link = TakeHeaderLine(rest)) parts.link = std::move(*link);
        }
    }
    parts.text = std::string(rest);
    return parts;
}

std::string OnlineRequestBody(char lang, std::string_view version) {
    return "lang=" + FormEncoded(std::string_view(&lang, 1)) + "&version=" + FormEncoded(version);
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string InfoFileText(std::string_view link, std::string_view text) {
    std::string content = std::string(link) + std::string(kCrLf);
    for (std::string_view line : LinesOf(text)) content += std::string(line) + std::string(kCrLf);
    return content;
}

OnlineReply ReadInfoFileText(std::string_view content) {
    OnlineReply stored;
    const std::vector<std::string_view> lines = LinesOf(content);
    if (lines.empty()) return stored;
    stored.link = std::string(lines.front());
    for (size_t i = 1; i < lines.size(); ++i) {
        if (i > 1) stored.text += kCrLf;
        stored.text += lines[i];
    }
    return stored;
}

bool WrittenToday(std::optional<std::time_t> written, std::time_t now) {
    if (!written) return false;
    std::tm day{};
    localtime_r(&now, &day);
    day.tm_hour = day.tm_min = day.tm_sec = 0;
    day.tm_isdst = -1;
    return *written >= std::mktime(&day) && *written <= now;
}

bool IsWebLink(std::string_view link) {
    return StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://");
}

std::string AsUtf8(std::string_view bytes) {
    if (IsUtf8(bytes)) return std::string(bytes);
    std::string out;
    for (const unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace tramel
