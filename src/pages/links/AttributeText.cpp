/*
 * Turns bytes that could end or split an attribute value into decimal references and back. An
 * ampersand is escaped only before "#", so text that already looks like a reference survives the
 * round trip: "&#" becomes "&#38;#", while "a&b" stays.
 */
#include "pages/links/AttributeText.h"

#include <charconv>

namespace tramel {
namespace {

bool NeedsReference(std::string_view text, size_t i) {
    // Unsigned, so that bytes from 0x80 up do not compare as negative and get escaped.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c <= ' ' || c == 0x7F) return true;
    if (c == '"' || c == '\'' || c == '<' || c == '>') return true;
    return c == '&' && i + 1 < text.size() && text[i + 1] == '#';
}

}  // namespace

std::string EscapeAttributeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (NeedsReference(text, i))
            out.append("&#").append(std::to_string(static_cast<unsigned char>(text[i]))).append(";");
        else
            out += text[i];
    }
    return out;
}

std::string UnescapeAttributeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Seven bytes leave room for "&#", up to four digits and the semicolon. For "&#65;" end is
        // 4, the digits give 65, and five bytes become "A".
        const size_t end = text.substr(i, 7).find(';');
        unsigned value = 0;
        if (text.substr(i).starts_with("&#") && end != std::string_view::npos && end > 2) {
            const char* first = text.data() + i + 2;
            const char* last = text.data() + i + end;
            const auto [stop, error] = std::from_chars(first, last, value);
            // Anything but digits, or a value above 255, leaves the text as it stands.
            if (error == std::errc() && stop == last && value < 256) {
                out += static_cast<char>(value);
                i += end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace tramel
