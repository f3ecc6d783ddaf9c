/*
 * Lets either the capped first bytes or the name mark a page.
 */
#include "engine/PageDocument.h"

#include "engine/text/UrlHtml.h"

namespace tramel {

bool IsPageDocument(std::string_view firstBytes, std::string_view path) {
    return LooksLikeHTML(firstBytes.substr(0, kPageSniffBytes)) || IsPageName(path);
}

}  // namespace tramel
