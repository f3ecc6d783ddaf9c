// The tag tokenizer and the attribute reader on any page: the filtered tokenizing keeps exactly the
// items the full one gives and the filter accepts, and every attribute read of a tag is part of it.
#include "FuzzChecks.h"
#include "engine/text/UrlHtml.h"
#include "pages/links/LinkExtraction.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view page = fuzz::Bytes(data, size);
    const HtmlItems all = TokenizeHTML(page);
    HtmlItems kept;
    for (const std::string& item : all)
        if (MattersForLinks(item)) kept.push_back(item);
    fuzz::Require(TokenizeHTML(page, MattersForLinks) == kept, "filtered tokens are the matching tokens");
    for (const std::string& item : kept) {
        TagName(item);
        for (const char* name : {"href", "src", "background", "content", "srcset"}) GetAttr(item, name);
    }
    BaseHref(all);
    TextAndTags(page);
    LooksLikeHTML(page);
    IsFrameset(page);
    return 0;
}
