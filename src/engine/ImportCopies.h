#pragma once
// The first copy of each address within one import: where it is (or will be) saved, how many link
// levels it was queued with, and whether it is only a placeholder page. A page saved later in the same
// import leads its link to that copy instead of fetching the address again. Imports are told apart by
// their directories, so two imports of one run never lead into each other's copies.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tramel {

struct FirstCopy {
    std::string target;  // the absolute local file
    int level = 0;       // link levels below it, as queued
    bool placeholder = false;
};

// The import directory of a local file: its directory, or, for a file in the "-links"/"-img" folders
// that the pages of an import nest, the directory those folders begin in.
std::string ImportDirOf(std::string_view file);

class ImportCopies {
public:
    // The copy of `address` made in the import that holds `file`, if any.
    const FirstCopy* Find(std::string_view file, std::string_view address) const;
    // Notes `copy` of `address` unless the import holds a copy that serves as well: a page copy over a
    // placeholder, a copy with more levels below it over one with fewer.
    void Note(std::string_view address, FirstCopy copy);

private:
    static std::string Key(std::string_view file, std::string_view address);
    std::unordered_map<std::string, FirstCopy> copies_;
};

// Whether `copy` may stand for a link that would be queued with `level` levels below it; a link
// that leads only to a file (a picture, a stylesheet) takes any copy that is not a placeholder.
bool ServesAsCopy(const FirstCopy& copy, int level, bool leadsToFile);

}  // namespace tramel
