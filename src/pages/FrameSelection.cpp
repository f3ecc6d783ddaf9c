/*
 * Splits the page into items, removes scripts first because the layout reader requires that, and
 * passes the chooser's answer back unchanged.
 */
#include "pages/FrameSelection.h"

#include "pages/ScriptItems.h"

namespace tramel {

std::string getFrame(std::string_view document, std::string_view baseAddress, FrameChooser& chooser) {
    HtmlItems items = TextAndTags(document);
    RemoveScriptItems(items);
    std::string base = BaseHref(items);
    if (base.empty()) base = baseAddress;
    return chooser.ChooseFrame(ReadFrameLayout(items), base);
}

}  // namespace tramel
