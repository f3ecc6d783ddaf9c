#pragma once
// The two parts of a received page's processing that need nothing but the page itself: reading its
// links into its table, and writing its rewritten form. They may run on another thread; between them
// the table is led to the import's first copies, which only the program's own thread knows.
#include <filesystem>
#include <functional>
#include <string>

#include "pages/links/KeepAlive.h"
#include "pages/links/LinkRules.h"
#include "pages/links/LinkTable.h"

namespace tramel {

struct PageWork {
    std::string document;  // as received
    std::string url;       // the page's own address: the base of its links
    std::filesystem::path localFile;
    LinkRules rules;
    SharedLinkTable inherited;  // the parent's, shared with the page's siblings; none for a start page
    bool removeScripts = false;
    KeepAlive keepAlive{};    // only where the work runs on the window's thread
    std::string rewritten{};  // the page to save, once rewritten
    LinkTable table{};        // the inherited entries and then the page's own, once read
    std::string failure{};    // why the work stopped, when it did

    // Reads the links of `document` into `table`.
    void Extract();
    // Writes `rewritten` from `document` and `table`, which loses its rewrite-only entries.
    void Rewrite();
    // Runs `step` of the page's processing; a failure in it ends the work with its reason in
    // `failure`. The steps run from a thread pool or the event loop, where it would have nowhere to go.
    void Guard(const std::function<void()>& step);
};

}  // namespace tramel
