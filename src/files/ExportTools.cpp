/*
 * Finds entries for the export window in two ways. A search compares its text with a snapshot of
 * one tree and sends each match through the selection's own Add or Remove, so sizes and trees stay
 * in step. A dropped link is turned into a path below the download directory and then matched with
 * an available entry, without changing anything.
 */
#include "files/ExportTools.h"

#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"

namespace tramel {

namespace {

// The entries a search looks at, taken before it moves any.
std::vector<EntryRef> Candidates(const EntryTree& tree, const std::string& onlyRoot) {
    std::vector<EntryRef> nodes;
    for (const EntryRoot& root : tree.Roots()) {
        if (!onlyRoot.empty() && root.text != onlyRoot) continue;
        for (const std::string& child : root.children) nodes.push_back({root.text, child});
    }
    return nodes;
}

// The directory part of the dropped page below `downloadDir` ("day/import", or "day"); empty when the page
// lies elsewhere or its directory's name is not in the link's title.
std::string DroppedPlace(const DroppedLink& link, const std::string& downloadDir) {
    const std::string path = link.url.find("file:") != std::string::npos
                                 ? FileURLToPath(PercentDecode(link.url)).value_or("")
                                 : link.file;
    const std::string base = WithSeparator(downloadDir);
    // A base of "/" alone is refused, since it would match every absolute path. Lowering ASCII
    // letters keeps the length, so the cut below also fits the path as written.
    if (base.size() < 2 || !LowerAscii(path).starts_with(LowerAscii(base))) return {};
    // With the base "/d/", "/d/day/Site/index.htm" becomes "day/Site/" and then "day/Site"; the
    // title must contain "Site". A page directly in the download directory leaves nothing and is
    // refused.
    std::string place = StripFileName(path.substr(base.size()));
    if (place.empty()) return {};
    place.pop_back();
    const std::string last = place.substr(StripFileName(place).size());
    return link.title.find(last) == std::string::npos ? std::string() : place;
}

}  // namespace

bool SearchAndMove(ExportSelection& selection, const SearchRequest& request,
                   const std::function<bool()>& goOn) {
    const EntryTree& tree =
        request.side == SearchSide::Available ? selection.Available() : selection.Selected();
    if (tree.Empty()) return false;
    const std::string wanted = LowerAscii(request.text);
    std::size_t seen = 0;
    // The nodes are copies, because Add and Remove change the very tree being searched.
    for (const EntryRef& node : Candidates(tree, request.onlyRoot)) {
        // Asked before entries 10, 20 and so on; giving up keeps the moves already made, and the
        // result is still true.
        if (++seen % 10 == 0 && goOn && !goOn()) break;
        // Only the child's text is searched, not its root; an empty search text matches every
        // candidate.
        if (LowerAscii(node.child).find(wanted) == std::string::npos) continue;
        // The result of Add is not looked at: a permanent version refused for an internal
        // destination is simply passed over.
        if (request.side == SearchSide::Available)
            selection.Add(node, request.action, request.internal);
        else
            selection.Remove(node);
    }
    return true;
}

std::optional<EntryRef> DroppedEntry(const DroppedLink& link, const std::string& downloadDir,
                                     const EntryTree& available) {
    const std::string place = DroppedPlace(link, downloadDir);
    if (place.empty()) return std::nullopt;
    const size_t cut = place.find(kPathSep);
    const std::string root = place.substr(0, cut);
    const EntryRoot* found = available.Find(root);
    if (!found) return std::nullopt;
    // A page lying directly in a day directory stands for the whole day, which the empty child
    // expresses.
    if (cut == std::string::npos) return EntryRef{root, ""};
    // The import's own directory: "Site" must not pick "Site-00001/..." or "Site2/...".
    const std::string importDir = place.substr(cut + 1) + kPathSep;
    // The first match in tree order wins. For "day/Site/sub" the child must begin with
    // "Site/sub/", so "Site/index.htm" is not taken.
    for (const std::string& child : found->children)
        if (child.starts_with(importDir)) return EntryRef{root, child};
    return std::nullopt;
}

}  // namespace tramel
