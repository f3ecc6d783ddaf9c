#include "pages/links/NumberedNames.h"

#include "engine/text/StrDiv.h"

namespace tramel {

std::string NumberedNames::unique(const std::string& local) {
    // Entries are only ever added behind the ones walked, so a walk goes on where it stopped.
    Walk& walk = walks_.try_emplace(local, Walk{local, 0}).first->second;
    while (auto hit = index_.firstSaveFrom(walk.name, walk.from)) {
        walk.name = NextNumberedName(walk.name);
        walk.from = *hit + 1;
    }
    std::string name = walk.name;
    while (index_.hasSave(name)) name = NextNumberedName(name);
    return name;
}

}  // namespace tramel
