#pragma once
// Page rewriting: the saved copy of a page gets every link its table knows pointed at the local copy
// (or at the absolute address when nothing is saved for it), loses its base tags, and, when asked,
// has its scripts turned into comments.
#include <string>
#include <string_view>

#include "pages/links/KeepAlive.h"
#include "pages/links/LinkTable.h"

namespace tramel {

// The rewritten page. Afterwards the table no longer holds the rewrite-only entries ("Z" in
// `savelinks`): they are done with once the page is written.
std::string newlocalizeLinks(std::string_view source, LinkTable& table, bool removeScripts,
                             const KeepAlive& keepAlive = {});

// The rewritten stylesheet: each address its table knows leads to the saved copy (or to its absolute
// address when nothing is saved for it). The rewrite-only entries leave the table as with a page.
std::string localizeStylesheet(std::string_view css, LinkTable& table);

}  // namespace tramel
