#pragma once
// Reading a placeholder page back: dropping one onto the program continues the link it stands for,
// against the link table that was current when it was written.
#include <filesystem>
#include <string>

#include "pages/links/LinkTable.h"

namespace tramel {

struct PlaceholderInfo {
    std::string realURL;  // the "TramelURL" of the page; empty when it has none
    // The "TramelInfo" entries of the page, then the lines of "Tramel.lst" beside it. Each is a
    // local path and an address; the paths are as the files hold them, unchecked, so whoever saves
    // anything for them must pass them through `LinkTarget`.
    LinkTable links;
};

// What the page at `path` says of itself; empty when the file cannot be read. A missing or unreadable
// "Tramel.lst" adds nothing.
PlaceholderInfo ReadPlaceholderInfo(const std::filesystem::path& path);

}  // namespace tramel
