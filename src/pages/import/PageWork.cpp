#include "pages/import/PageWork.h"

#include <exception>

#include "engine/text/UrlHtml.h"
#include "pages/links/LinkExtraction.h"
#include "pages/links/PageRewriter.h"

namespace tramel {
namespace {

// A page that cannot be read (no memory for it, say) ends its work with the reason instead of taking
// the thread it runs on down.
template <typename Work>
void Guarded(std::string& failure, const std::string& url, Work work) {
    try {
        work();
    } catch (const std::exception& error) {
        failure = "page not processed: " + url + ": " + error.what();
    }
}

}  // namespace

void PageWork::Extract() {
    Guarded(failure, url, [this] {
        HtmlItems items = TokenizeHTML(document, MattersForLinks);
        generateLists(items, url, localFile.filename().string(), rules, table, keepAlive, document);
    });
}

void PageWork::Rewrite() {
    Guarded(failure, url,
            [this] { rewritten = newlocalizeLinks(document, table, removeScripts, keepAlive); });
}

}  // namespace tramel
