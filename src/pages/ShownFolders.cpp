/*
 * Opens folder windows through the opener and remembers them in lower case, so that after
 * "/data/Import" a file saved in "/data/import/pics" opens no second window.
 */
#include "pages/ShownFolders.h"

#include <algorithm>

#include "platform/Ascii.h"

namespace tramel {

void ShownFolders::ShowImportDir(const std::string& dir) {
    opener_.OpenFolder(dir);
    shown_.push_back(LowerAscii(dir));
}

void ShownFolders::ShowSavedIn(const std::string& dir) {
    const std::string lower = LowerAscii(dir);
    const bool covered = std::any_of(shown_.begin(), shown_.end(), [&lower](const std::string& shown) {
        return lower.find(shown) != std::string::npos;
    });
    if (covered) return;
    shown_.push_back(lower);
    opener_.OpenFolder(dir);
}

}  // namespace tramel
