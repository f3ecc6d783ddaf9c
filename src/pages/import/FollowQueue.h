#pragma once
// How the links of a saved page become work: every followed link of the page's table turns into a
// link entry one level below the page, and every link marked for a placeholder gets its page now.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WorkLists.h"
#include "pages/links/LinkTable.h"
#include "platform/FileWriter.h"

namespace tramel {

struct FollowSettings {
    int level = 0;              // link levels below the page the table belongs to
    std::string mustContain{};  // travels with every entry
    bool overwrite = false;
    std::string freshness = "0";
    bool thumbnails = false;
    // Only links whose local name looks like a page (".html", ".htm" or no extension) may carry the
    // table to the head of the list; the others go to its end.
    bool pageNamesOnly = false;
    bool later = false;  // to the deferred list instead of the work list
    // The login prefix (user ":" password "|") for links on the page's own server; called only when
    // such a link is queued, so a question for it comes only when it is needed. Empty: none.
    std::function<std::string()> login{};
    // Per table entry: it leads to a copy an earlier page of the import made, and is neither queued nor
    // given a placeholder. Shorter than the table (or empty): the entries past its end are not.
    std::vector<bool> reused{};
};

// Queues the links of `table` (the rewritten page's table, the page's own entry last) of the page at
// `pageURL` saved in `pageDir`: entries inherited from ancestors are passed over, placeholder links get
// their page (`lang` chooses its texts; written through `writer`), the others become entries. An entry
// that may lead further carries the table and goes to the head of its list, the others to the end
// without it; all that carry it share one table, with the inline-frame marks and the record of the
// page's "Z" link texts removed. The counters grow with each entry and placeholder.
void QueueLinks(LinkTable table, std::string_view pageURL, const std::filesystem::path& pageDir,
                const FollowSettings& settings, WorkLists& lists, char lang, FileWriter& writer);

}  // namespace tramel
