/*
 * Fills gaps in the user's skins folder from the supplied byte source, carrying on after a file
 * that fails so that one bad skin does not hold up the rest.
 */
#include "ui/ShippedSkins.h"

#include "platform/FileSys.h"

namespace tramel {

bool EnsureShippedSkins(const std::filesystem::path& skinsFolder, const std::vector<std::string>& fileNames,
                        const ShippedSkinSource& skin) {
    std::error_code ec;
    std::filesystem::create_directories(skinsFolder, ec);
    bool written = true;
    for (const std::string& name : fileNames) {
        const std::filesystem::path file = skinsFolder / name;
        // Looks at the entry itself without following it, so a symbolic link whose target is gone
        // still counts as present and is kept.
        if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) continue;
        const std::string bytes = skin(name);
        if (bytes.empty()) {
            written = false;
            continue;
        }
        try {
            WriteFileAtomic(file, bytes);
        } catch (const std::filesystem::filesystem_error&) {
            written = false;
        }
    }
    return written;
}

}  // namespace tramel
