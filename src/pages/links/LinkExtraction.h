#pragma once
// Link extraction: decides for every link of a page whether it is followed (saved beside the page),
// replaced by a placeholder page, or only rewritten to its absolute address, and records the decision
// in the page's link table.
#include <string>
#include <string_view>

#include "engine/text/UrlHtml.h"
#include "pages/links/KeepAlive.h"
#include "pages/links/LinkRules.h"
#include "pages/links/LinkTable.h"

namespace tramel {

// Extends `table` (empty for a page that starts an import, else the parent's table) with the links of
// `tags`, and ends it with the page's own entry. Script contents are removed from `tags`. Returns the
// href of the page's base tag, empty when it has none. `fileName` is the page's local file name without
// directory ("document.htm" when empty). `page`, the page's bytes, brings the addresses of its style
// blocks, which the tags do not hold.
std::string generateLists(HtmlItems& tags, std::string_view pageURL, std::string_view fileName,
                          const LinkRules& rules, LinkTable& table, const KeepAlive& keepAlive = {},
                          std::string_view page = {});

// The table of a downloaded stylesheet at `sheetURL`, saved as `fileName`: the files its url()s and
// @imports name, saved in its own "-img/" folder, and its own entry last.
void generateStylesheetLists(std::string_view css, std::string_view sheetURL, std::string_view fileName,
                             LinkTable& table);

// Whether generateLists can read anything from `item`: a tag that may carry a link (its name is one of
// the link tags and it has an attribute), a base tag, or a tag that ends the head or starts or ends a
// script. Leaving out the other items changes nothing of the table.
bool MattersForLinks(std::string_view item);

}  // namespace tramel
