#pragma once
// Scripts hold no links and no frames the reader may see: their items are dropped before a page's
// tags are read.
#include "engine/text/UrlHtml.h"

namespace tramel {

// Removes every item from a tag named "script" up to, not including, the next tag named "/script".
// `keepScriptTags`: the "script" tags themselves stay, so that their "src" can be read; what stands
// between them and their end is removed all the same.
void RemoveScriptItems(HtmlItems& items, bool keepScriptTags = false);

}  // namespace tramel
