#include "pages/ScriptItems.h"

#include "engine/text/Ascii.h"

namespace tramel {

void RemoveScriptItems(HtmlItems& items) {
    HtmlItems kept;
    kept.reserve(items.size());
    bool inScript = false;
    for (std::string& item : items) {
        const std::string name = LowerAscii(TagName(item));
        if (name == "script") inScript = true;
        if (name == "/script") inScript = false;
        if (!inScript) kept.push_back(std::move(item));
    }
    items = std::move(kept);
}

}  // namespace tramel
