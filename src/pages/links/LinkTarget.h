#pragma once
// Where a link of a page is saved on disk. Link tables come from pages, list files and work-list
// lines, all of which may be crafted, so every write for a table entry goes through this check.
#include <filesystem>
#include <optional>
#include <string_view>

namespace tramel {

// `pageDir` joined with the `savelinks` item (a "/" separated path relative to the page's directory),
// or nothing when the item is empty or would lead outside `pageDir` (an absolute path, "..").
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& pageDir,
                                                std::string_view savelink);

}  // namespace tramel
