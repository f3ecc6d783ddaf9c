/*
 * Turns the wildcard list into plain fragments and looks for each of them anywhere in the
 * lower-cased name.
 */
#include "pages/links/CompareFileTypes.h"

#include "engine/text/StrDiv.h"
#include "platform/Ascii.h"

namespace tramel {

bool compareFileTypes(std::string_view name, std::string_view types) {
    const std::string lowerName = LowerAscii(name);
    const std::string parts = ReplaceAll(LowerAscii(types), "*", "");
    FieldReader reader(parts, ";", "\"");
    std::string part;
    // A bare "*" leaves an empty part, so "*;*.gif" matches nothing.
    while (reader.Next(&part) && !part.empty())
        if (lowerName.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace tramel
