#pragma once
// Text from outside (titles, names, addresses) written as the text of one of the program's own pages:
// shown as it reads, never taken as markup.
#include <string>
#include <string_view>

namespace tramel {

// `text` with "&", "<", ">" and the double quote written as character entities; every other byte (those
// of UTF-8 or Latin-1 characters included) stays as it is.
std::string EscapeHtml(std::string_view text);

}  // namespace tramel
