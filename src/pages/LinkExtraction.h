#pragma once
// Link extraction: decides for every link of a page whether it is followed (saved beside the page),
// replaced by a placeholder page, or only rewritten to its absolute address, and records the decision
// in the page's link table.
#include <string>
#include <string_view>

#include "engine/text/UrlHtml.h"
#include "pages/KeepAlive.h"
#include "pages/LinkTable.h"

namespace tramel {

// What the caller knows about the page and the settings that apply to its links.
struct LinkRules {
    int level = 0;                   // link levels still to follow below this page; below 0: none
    std::string mustContain{};       // text a followed a/area link must contain; empty: no such rule
    bool loadThumbnails = false;     // "LoadThumbs": pictures and other inline files are loaded too
    bool sameServerOnly = false;     // "SameServer"
    bool avoidQueries = false;       // "AviodCgiBin": links with a query are dropped
    bool linksOnly = false;          // the slideshow's mode: a tags at any level, no frames, no placeholders
    std::string selectedPatterns{};  // "SelectedPatterns": ";"-joined file-type patterns
    bool placeholders = false;       // "ZeroLevelHTMLs": a placeholder page for each link not followed
};

// Extends `table` (empty for a page that starts an import, else the parent's table) with the links of
// `tags`, and ends it with the page's own entry. Script contents are removed from `tags`. Returns the
// href of the page's base tag, empty when it has none. `fileName` is the page's local file name without
// directory ("document.htm" when empty).
std::string generateLists(HtmlItems& tags, std::string_view pageURL, std::string_view fileName,
                          const LinkRules& rules, LinkTable& table, const KeepAlive& keepAlive = {});

}  // namespace tramel
