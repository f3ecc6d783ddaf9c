#pragma once
// The first copy of each address within one import: where it is (or will be) saved, how many link
// levels it is to be read with, and whether it is only a placeholder page. A page saved later in the
// same import leads its link to that copy instead of fetching the address again; a link that would
// follow it further than queued raises the levels of a copy whose document has not been read yet, so
// the address is still fetched once. Imports are told apart by their directories, so two imports of one
// run never lead into each other's copies.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tramel {

struct FirstCopy {
    std::string target;  // the absolute local file
    int level = 0;       // link levels below it: as queued, or raised by a later link
    bool placeholder = false;
    bool read = false;  // its document has been read: its levels can no longer change
};

// The import directory of a local file: its directory, or, for a file in the "-links"/"-img" folders
// that the pages of an import nest, the directory those folders begin in.
std::string ImportDirOf(std::string_view file);

class ImportCopies {
public:
    // The copy of `address` made in the import that holds `file`, if any.
    FirstCopy* Find(std::string_view file, std::string_view address);
    // Notes `copy` of `address` unless the import holds a copy that serves as well: a page copy over a
    // placeholder, a copy with more levels below it over one with fewer.
    void Note(std::string_view address, FirstCopy copy);
    // The document of `address` queued with `level` levels below it has arrived as `file`: the levels
    // it is read with, raised when a later link wanted its first copy followed further. From now on
    // that copy stands only for links no deeper than these levels.
    int Read(std::string_view file, std::string_view address, int level);
    // The levels the same document would be read with now, its copy left as it is: for work put down
    // for a later run, which must go as deep as a later link asked.
    int LevelOf(std::string_view file, std::string_view address, int level) const;

private:
    static std::string Key(std::string_view file, std::string_view address);
    std::unordered_map<std::string, FirstCopy> copies_;
};

// Whether `copy` may stand for a link that would be queued with `level` levels below it; a link
// that leads only to a file (a picture, a stylesheet) takes any copy that is not a placeholder. A copy
// with fewer levels whose document has not been read yet is raised to `level` and serves.
bool ServesAsCopy(FirstCopy& copy, int level, bool leadsToFile);

}  // namespace tramel
