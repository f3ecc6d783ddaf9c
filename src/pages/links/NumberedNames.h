#pragma once
// Free local names for the links of one page: a name that an entry of the table already holds is
// numbered on (pic.gif, pic-00001.gif, ...). Pages often give thousands of links the same name
// ("document.htm" for directory addresses, "viewtopic.php" for forum topics), so where the numbering
// of each name stands is remembered instead of walked again from the first entry.
#include <string>
#include <unordered_map>

#include "pages/links/LinkTableIndex.h"

namespace tramel {

class NumberedNames {
public:
    // The index must outlive this object, and its table may only grow while this object is in use.
    explicit NumberedNames(const LinkTableIndex& index) : index_(index) {}

    // `local`, numbered on until no entry of the table holds it. The first numbers are those a walk
    // through the table in order gives, comparing each name only with the entries after its last
    // match; numbering goes on past those, because the walk alone could hand two links one file.
    std::string unique(const std::string& local);

private:
    // How far the walk for one name has come: the name it reached and the entry to go on from.
    struct Walk {
        std::string name;
        size_t from = 0;
    };

    const LinkTableIndex& index_;
    std::unordered_map<std::string, Walk> walks_;
};

}  // namespace tramel
