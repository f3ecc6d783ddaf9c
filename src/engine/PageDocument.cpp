/*
 * Sniffs a document's beginning first, then falls back on its local name.
 */
#include "engine/PageDocument.h"

#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"

namespace tramel {

bool IsPageDocument(std::string_view firstBytes, std::string_view path) {
    return LooksLikeHTML(firstBytes.substr(0, kPageSniffBytes)) || IsPageName(path) || IsStylesheetName(path);
}

bool IsStylesheetName(std::string_view path) {
    // Without the size test, a shorter name would wrap the offset and substr would throw.
    return path.size() >= 4 && SameTextNoCase(path.substr(path.size() - 4), ".css");
}

}  // namespace tramel
