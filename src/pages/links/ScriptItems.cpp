#include "pages/links/ScriptItems.h"

#include "platform/Ascii.h"

namespace tramel {

// In place: a second array of a large page's items would double what the page costs.
void RemoveScriptItems(HtmlItems& items, bool keepScriptTags) {
    bool inScript = false;
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string name = LowerAscii(TagName(items[i]));
        const bool opens = name == "script";
        if (opens) inScript = true;
        if (name == "/script") inScript = false;
        if (inScript && !(opens && keepScriptTags)) continue;
        if (kept != i) items[kept] = std::move(items[i]);
        ++kept;
    }
    items.resize(kept);
}

}  // namespace tramel
