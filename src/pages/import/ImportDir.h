#pragma once
// The directory an import saves into: below the download root, in today's date directory when the
// configuration keeps one, named after the page's title, and numbered on while the name is taken by
// another folder.
#include <ctime>
#include <string>
#include <string_view>

namespace tramel {

struct ImportDirRequest {
    std::string root;            // the download root, with a trailing separator
    bool dateDir = false;        // the "SaveDateDir" setting
    std::string title;           // the page title: made one safe name, so it never leads outside root
    std::string_view emptyName;  // the name when the title gives none ("DIR" or "dir")
    std::string url;             // the address being imported
};

// The import directory, with a trailing separator. A new or empty directory, or one that records `url`
// itself, is used; any other (recording another address, or holding files and recording nothing) gives
// way to Title-00001, Title-00002 ...
std::string BuildImportDir(const ImportDirRequest& request, std::time_t now = std::time(nullptr));

}  // namespace tramel
