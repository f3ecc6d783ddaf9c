#pragma once
// Which file a skin name stands for, and the skins folder's own copies: a skin named by a bare name lives
// in the skins folder; one given by path is used where it is and copied in afterwards, and a compressed
// one (".bm_") is expanded into the folder first.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

struct SkinSource {
    std::filesystem::path file;   // the bitmap to load
    bool copyIntoFolder = false;  // it lies outside the skins folder and is copied in once it loaded
};

// The bitmap `name` selects: the skins folder's name + ".bmp" when that exists, else `name` as the path of
// an existing file, a ".bm_" file being expanded into the skins folder (created when missing) and deleted
// once that worked. Nothing selects the standard window: an empty name, a name that matches no file, or a
// compressed skin that could not be expanded (which is then left where it is).
std::optional<SkinSource> LocateSkin(std::string_view name, const std::filesystem::path& skinsFolder);

// Copies a skin loaded from elsewhere into the skins folder under its file name, replacing one of that
// name; false when that fails.
bool CopySkinIntoFolder(const std::filesystem::path& file, const std::filesystem::path& skinsFolder);

// The names the skin list offers: the ".bmp" files of the skins folder without their extension, sorted.
std::vector<std::string> SkinNamesIn(const std::filesystem::path& skinsFolder);

}  // namespace tramel
