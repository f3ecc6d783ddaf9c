#include "pages/import/FirstCopies.h"

#include <string_view>

#include "pages/links/LinkTarget.h"

namespace tramel {
namespace {

// Entries of the "-img/" folder are the files a page shows; the depth they were queued with does not
// change what is saved for them.
bool LeadsToFile(std::string_view savelink) {
    return savelink.substr(0, savelink.find('/')).ends_with("-img");
}

}  // namespace

std::vector<bool> LeadToFirstCopies(LinkTable& table, const std::filesystem::path& pageDir, int level,
                                    ImportCopies& copies) {
    std::vector<bool> reused;
    reused.reserve(table.savelinks.size());
    for (size_t i = 0; i + 1 < table.savelinks.size(); ++i) {
        std::string& save = table.savelinks[i];
        if (save == kNoText) continue;  // rewritten to its online address, and gone from the table then
        reused.push_back(false);
        if (save.starts_with("../")) continue;  // an ancestor's copy
        const auto target = LinkTarget(pageDir, save);
        if (!target) continue;
        std::string_view address = table.loadinglinks[i];
        const bool placeholder = address.starts_with('o');
        const bool inlineFrame = address.starts_with('k');
        if (placeholder || inlineFrame) address.remove_prefix(1);
        FirstCopy copy{target->string(), level - 1 + (inlineFrame ? 1 : 0), placeholder};
        FirstCopy* first = copies.Find(copy.target, address);
        if (first && (placeholder || ServesAsCopy(*first, copy.level, LeadsToFile(save)))) {
            if (first->target != copy.target)
                save = std::filesystem::path(first->target).lexically_relative(pageDir).generic_string();
            reused.back() = true;
            continue;
        }
        copies.Note(address, std::move(copy));
    }
    return reused;
}

}  // namespace tramel
