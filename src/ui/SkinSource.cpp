/*
 * Resolves a skin name to a bitmap file and keeps the skins folder supplied with copies.
 * LocateSkin looks in the folder first and then takes the name as a path, expanding a compressed
 * file on the way. When its result has copyIntoFolder set, the caller runs CopySkinIntoFolder
 * after loading the bitmap, and SkinNamesIn then finds the copy.
 */
#include "ui/SkinSource.h"

#include <algorithm>

#include "engine/text/StrDiv.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"
#include "platform/Szdd.h"
#include "ui/SkinNames.h"

namespace tramel {
namespace fs = std::filesystem;

namespace {

bool HasExtension(const fs::path& file, std::string_view extension) {
    return LowerAscii(FileExtension(file.filename().string())) == extension;
}

// Both sides are resolved first, so different spellings of one folder compare equal. A file in a
// subfolder does not count as inside.
bool InFolder(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    return fs::weakly_canonical(file.parent_path(), ec) == fs::weakly_canonical(folder, ec);
}

std::optional<SkinSource> Expanded(const fs::path& packed, const fs::path& skinsFolder) {
    std::error_code ec;
    fs::create_directories(skinsFolder, ec);
    const fs::path expanded = skinsFolder / ExpandedSkinName(packed.filename().string());
    if (ExpandFile(packed, expanded) < 0) return std::nullopt;
    // Comes after the expansion succeeded, so a failure never costs the user the packed file. A
    // failed removal is ignored, as the bitmap is already there.
    fs::remove(packed, ec);
    return SkinSource{expanded, false};
}

}  // namespace

std::optional<SkinSource> LocateSkin(std::string_view name, const fs::path& skinsFolder) {
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path own = skinsFolder / (std::string(name) + ".bmp");
    if (fs::is_regular_file(own, ec)) return SkinSource{own, false};
    const fs::path given{std::string(name)};
    if (!fs::is_regular_file(given, ec)) return std::nullopt;
    if (HasExtension(given, ".bm_")) return Expanded(given, skinsFolder);
    // A file with another extension is used in place and never marked for copying.
    return SkinSource{given, HasExtension(given, ".bmp") && !InFolder(given, skinsFolder)};
}

bool CopySkinIntoFolder(const fs::path& file, const fs::path& skinsFolder) {
    const std::optional<std::string> bytes = ReadFileUpTo(file, kExpandMaxBytes);
    if (!bytes) return false;
    std::error_code ec;
    // An error here is not checked, because the write below then fails and reports it.
    fs::create_directories(skinsFolder, ec);
    try {
        WriteFileAtomic(skinsFolder / file.filename(), *bytes);
    } catch (const fs::filesystem_error&) {
        return false;
    }
    return true;
}

std::vector<std::string> SkinNamesIn(const fs::path& skinsFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(skinsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The size test keeps a file called just ".bmp" from giving an empty name.
        if (file.size() > 4 && file.ends_with(".bmp") && it->is_regular_file(ec))
            names.push_back(file.substr(0, file.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tramel
