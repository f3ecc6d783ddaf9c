#pragma once
// Texts written into attribute values of the program's own pages, so that the attribute reader gives
// back exactly the bytes written and a browser sees one value: bytes the reader would change or that
// would end the value or the tag are written as character references ("&#32;").
#include <string>
#include <string_view>

namespace tramel {

// `text` with control bytes, blanks, quotes, "<", ">" and an "&" that begins "&#" written as "&#NN;".
std::string EscapeAttributeText(std::string_view text);

// `text` with every decimal character reference of a byte ("&#0;" to "&#255;") read back; other text,
// "&amp;" included, stays as it is, so values written before this escaping read as they always did.
std::string UnescapeAttributeText(std::string_view text);

}  // namespace tramel
