// A page from anywhere through link extraction and rewriting, as the link follower runs them: every
// local path the table gives a link is one LinkTarget keeps inside the page's directory, and the
// rewriting of the page (and of a stylesheet) finishes on whatever the table holds.
#include "FuzzChecks.h"
#include "engine/text/UrlHtml.h"
#include "pages/links/LinkExtraction.h"
#include "pages/links/LinkTarget.h"
#include "pages/links/PageRewriter.h"

using namespace tramel;

namespace {

// The first byte chooses the rules, so that every branch of the extraction is reached.
LinkRules RulesOf(uint8_t choice) {
    return LinkRules{.level = (choice & 3) - 1,
                     .mustContain = (choice & 4) ? "a" : "",
                     .loadThumbnails = (choice & 8) != 0,
                     .loadScripts = (choice & 16) != 0,
                     .sameServerOnly = (choice & 32) != 0,
                     .avoidQueries = (choice & 64) != 0,
                     .linksOnly = false,
                     .selectedPatterns = "*.htm*;*.jpg;*.gif",
                     .placeholders = (choice & 128) != 0};
}

void RequireTargetsInside(const LinkTable& table) {
    const std::filesystem::path pageDir = "/downloads/import/";
    for (const std::string& savelink : table.savelinks)
        if (const auto target = LinkTarget(pageDir, savelink))
            fuzz::Require(fuzz::StaysInside(pageDir, *target), "a link's file stays in the page's directory");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const LinkRules rules = RulesOf(data[0]);
    const std::string_view page = fuzz::Bytes(data + 1, size - 1);

    HtmlItems tags = TokenizeHTML(page, MattersForLinks);
    LinkTable table;
    generateLists(tags, "http://example.org/dir/page.html", "page.html", rules, table, {}, page);
    RequireTargetsInside(table);
    newlocalizeLinks(page, table, (data[0] & 1) != 0);

    LinkTable sheetTable;
    generateStylesheetLists(page, "http://example.org/dir/style.css", "style.css", sheetTable);
    RequireTargetsInside(sheetTable);
    localizeStylesheet(page, sheetTable);
    return 0;
}
