#include "pages/import/UnfetchedLinks.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "pages/links/Placeholder.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// Pages and frames are saved in the "-links/" folder beside the page that links to them (LocalNameOf);
// pictures and the other inline files in its "-img/" folder.
bool IsPageLinkFolder(const fs::path& folder) {
    return std::string_view(folder.filename().native()).ends_with("-links");
}

}  // namespace

std::string StandInForUnfetched(TLinkEntry& entry, char lang, FileWriter& writer) {
    // A start address, typed or dropped, is linked from no saved page.
    if (entry.referer.empty() || entry.target.empty() || entry.target.ends_with('/')) return {};
    const fs::path target(entry.target);
    std::error_code error;
    if (fs::exists(target, error)) return {};
    if (!IsPageLinkFolder(target.parent_path()))
        return "the saved page's link to " + entry.target + " leads to no file";
    // The login prefix never reaches the disk.
    const std::string_view url = std::string_view(entry.address).substr(LoginPrefixEnd(entry.address));
    const LinkTable* table = entry.linkTable.get();
    if (!savelocalHTML(target.parent_path(), target.filename().string(), url, table, lang, writer)) return {};
    entry.overwrite = true;
    return "a placeholder page stands in: " + entry.target;
}

}  // namespace tramel
