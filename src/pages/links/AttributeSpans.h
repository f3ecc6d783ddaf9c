#pragma once
// Where an attribute's value stands in the bytes of one tag, read by HTML's attribute rules (a name,
// "=", a value in double or single quotes or unquoted up to a blank or ">"), so that a value holding
// several addresses (srcset, style) can be rewritten in place.
#include <optional>
#include <string_view>

namespace tramel {

struct AttributeSpan {
    size_t start = 0, end = 0;  // the value's bytes, quotes left out
    char quote = 0;             // the quote around the value, 0 when it stands unquoted
};

// The value of the first attribute called `name` (compared without regard to case) in `tag`, which
// begins with "<" and its name.
std::optional<AttributeSpan> FindAttributeSpan(std::string_view tag, std::string_view name);

}  // namespace tramel
