/*
 * Decides by name alone, without touching the disk, whether a file is a skin and what it is called
 * in the skins folder.
 */
#include "ui/SkinNames.h"

#include "engine/text/StrDiv.h"
#include "platform/Ascii.h"

namespace tramel {

bool IsSkinFileName(std::string_view name) {
    const std::string extension = LowerAscii(FileExtension(name));
    return extension == ".bmp" || extension == ".bm_";
}

std::optional<std::string> SkinImportName(std::string_view url) {
    // Decoding first means an encoded "/" separates like any other, so "..%2F" cannot lead upwards.
    const std::string decoded = PercentDecode(url);
    const size_t slash = decoded.rfind('/');
    const std::string name = slash == std::string::npos ? decoded : decoded.substr(slash + 1);
    // A "\" survives the split at "/", and an address ending in "/" leaves an empty name, on which
    // front() would be undefined.
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string::npos)
        return std::nullopt;
    if (!IsSkinFileName(name)) return std::nullopt;
    return name;
}

std::string ExpandedSkinName(std::string_view packedName) {
    std::string name(packedName);
    // "blue.bm_" becomes "blue.bmp"; back() needs a non-empty string.
    if (!name.empty()) name.back() = 'p';
    return name;
}

}  // namespace tramel
