/*
 * Quotes record fields so that a separator inside one does not split it.
 */
#include "engine/RecordField.h"

namespace tramel {

std::string QuoteField(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        // The text a"b comes out as "a""b".
        if (c == '"') out += '"';
    }
    out += '"';
    return out;
}

std::string FieldText(std::string_view text) {
    if (text.find_first_of(";\"") == std::string_view::npos) return std::string(text);
    return QuoteField(text);
}

}  // namespace tramel
