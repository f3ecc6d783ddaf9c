/*
 * Recovers a placeholder's address and link table from disk. ReadHead takes them from the meta
 * tags of the page, then ReadListFile appends the lines of the list file to the same table. Both
 * pass their pairs through AddListed, so the two sources split alike.
 */
#include "pages/links/PlaceholderInfo.h"

#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/links/AttributeText.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"

namespace tramel {
namespace {

// One "local path|address" pair, split at its first "|".
void AddListed(LinkTable& table, std::string_view pair) {
    const size_t bar = pair.find('|');
    // Neither source holds a page text, so the entry gets kNoText. Without a "|", the whole pair
    // becomes the local path and the address stays empty.
    AddLink(table, std::string(kNoText),
            bar == std::string_view::npos ? "" : std::string(pair.substr(bar + 1)),
            std::string(pair.substr(0, bar)));
}

void ReadHead(std::string_view page, PlaceholderInfo& info) {
    for (const std::string& item : TokenizeHTML(page)) {
        const std::string name = LowerAscii(TagName(item));
        // Meta tags after the head are ignored. Within it, a later "TramelURL" replaces an earlier
        // one, while "TramelInfo" entries add up.
        if (name == "/head") break;
        if (name != "meta") continue;
        const std::string meta = GetAttr(item, "name");
        if (meta == "TramelURL") info.realURL = UnescapeAttributeText(GetAttr(item, "content"));
        if (meta == "TramelInfo") AddListed(info.links, GetAttr(item, "content"));
    }
}

void ReadListFile(const std::filesystem::path& file, LinkTable& table) {
    const std::optional<std::string> list = ReadWholeFile(file);
    if (!list) return;
    ForEachLine(*list, [&table](std::string_view line) {
        if (!line.empty()) AddListed(table, line);
    });
}

}  // namespace

PlaceholderInfo ReadPlaceholderInfo(const std::filesystem::path& path) {
    PlaceholderInfo info;
    const std::optional<std::string> page = ReadWholeFile(path);
    if (!page) return info;
    ReadHead(*page, info);
    ReadListFile(path.parent_path() / "Tramel.lst", info.links);
    return info;
}

}  // namespace tramel
