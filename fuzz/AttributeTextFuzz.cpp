// Texts written into the program's own attribute values read back as they were, through the escaping
// and through the attribute reader of a tag that holds them.
#include "FuzzChecks.h"
#include "engine/text/UrlHtml.h"
#include "pages/links/AttributeText.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    const std::string escaped = EscapeAttributeText(text);
    fuzz::Require(UnescapeAttributeText(escaped) == text, "escaped attribute text reads back");
    const std::string tag = "<a href=\"" + escaped + "\">";
    fuzz::Require(UnescapeAttributeText(GetAttr(tag, "href")) == text,
                  "an escaped value reads back from its tag");
    UnescapeAttributeText(text);
    return 0;
}
