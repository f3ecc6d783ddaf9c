#pragma once
// The skins that come with the program: built into it and written into the user's skins folder, so that
// the skin list offers them from the first start.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// The bytes of a shipped skin, by its file name.
using ShippedSkinSource = std::function<std::string(std::string_view fileName)>;

// Writes each of the shipped skins `fileNames` into `skinsFolder` (made when missing) unless a file of
// that name is there already: a skin the user keeps under the same name is never replaced. False when
// one could not be written.
bool EnsureShippedSkins(const std::filesystem::path& skinsFolder, const std::vector<std::string>& fileNames,
                        const ShippedSkinSource& skin);

}  // namespace tramel
