#include "pages/import/PageWork.h"

#include <exception>

#include "engine/text/UrlHtml.h"
#include "pages/links/LinkExtraction.h"
#include "pages/links/PageRewriter.h"

namespace tramel {

void PageWork::Extract() {
    Guard([this] {
        // Copied here, off the program's thread: a deep page inherits hundreds of entries.
        if (inherited) table = *inherited;
        inherited.reset();
        HtmlItems items = TokenizeHTML(document, MattersForLinks);
        generateLists(items, url, localFile.filename().string(), rules, table, keepAlive, document);
    });
}

void PageWork::Rewrite() {
    Guard([this] { rewritten = newlocalizeLinks(document, table, removeScripts, keepAlive); });
}

// A page that cannot be processed (no memory for it, say) ends its work with the reason instead of
// taking the thread it runs on down.
void PageWork::Guard(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        failure = "page not processed: " + url + ": " + error.what();
    }
}

}  // namespace tramel
