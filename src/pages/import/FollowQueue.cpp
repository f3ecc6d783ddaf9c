#include "pages/import/FollowQueue.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/LinkEntry.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/links/LinkTarget.h"
#include "pages/links/Placeholder.h"
#include "platform/Ascii.h"

namespace tramel {
namespace {

bool SameServer(std::string_view a, std::string_view b) {
    return LowerAscii(ServerOfURL(a)) == LowerAscii(ServerOfURL(b));
}

bool LooksLikePageName(std::string_view savelink) {
    const std::string extension = LowerAscii(FileExtension(savelink));
    return extension.empty() || extension == ".html" || extension == ".htm";
}

// Inline frames are loaded one level deeper than plain links. Their marks are taken off the table
// before any entry carries it, so that every child sees the frame's plain address and a link to it
// from further down leads to the saved copy.
std::vector<bool> TakeInlineFrameMarks(LinkTable& table) {
    std::vector<bool> inlineFrame(table.loadinglinks.size(), false);
    for (size_t i = 0; i < table.loadinglinks.size(); ++i) {
        std::string& loading = table.loadinglinks[i];
        if (loading.starts_with('k')) {
            inlineFrame[i] = true;
            loading.erase(0, 1);
        }
    }
    return inlineFrame;
}

}  // namespace

void QueueLinks(LinkTable table, std::string_view pageURL, const std::filesystem::path& pageDir,
                const FollowSettings& settings, WorkLists& lists, char lang, FileWriter& writer) {
    const std::vector<bool> inlineFrame = TakeInlineFrameMarks(table);
    // Which "Z" items are link texts is known only while this page is processed: its children see none.
    table.textsLikeNoText.clear();
    const SharedLinkTable shared = std::make_shared<const LinkTable>(std::move(table));
    // The placeholders of one directory share its "Tramel.lst", the same bytes for each: written once.
    std::unordered_set<std::string> listedDirs;
    for (size_t i = 0; i + 1 < shared->savelinks.size(); ++i) {
        const std::string& save = shared->savelinks[i];
        const std::string& loading = shared->loadinglinks[i];
        if (save.starts_with("../")) continue;  // saved (or to be saved) by an ancestor
        if (i < settings.reused.size() && settings.reused[i]) continue;
        if (loading.starts_with('o')) {
            std::string dir = save.substr(0, save.rfind('/') + 1);
            const LinkTable* list = listedDirs.contains(dir) ? nullptr : shared.get();
            if (!savelocalHTML(pageDir, save, loading, list, lang, writer)) continue;
            lists.AddFinished();
            listedDirs.insert(std::move(dir));
            continue;
        }
        const auto target = LinkTarget(pageDir, save);
        if (!target) continue;
        TLinkEntry entry;
        if (settings.login && SameServer(loading, pageURL)) entry.address = settings.login();
        entry.address += loading;
        entry.referer = std::string(pageURL);
        entry.target = target->string();
        entry.overwrite = settings.overwrite;
        entry.freshness = settings.freshness;
        entry.level = settings.level - 1 + (inlineFrame[i] ? 1 : 0);
        entry.levelExtra = settings.mustContain;
        entry.thumbnails = settings.thumbnails;
        const bool leadsFurther = entry.level >= 0 && (!settings.pageNamesOnly || LooksLikePageName(save));
        if (leadsFurther) entry.linkTable = shared;
        if (settings.later)
            lists.Defer(std::move(entry), leadsFurther);
        else
            lists.Queue(std::move(entry), leadsFurther);
    }
}

}  // namespace tramel
