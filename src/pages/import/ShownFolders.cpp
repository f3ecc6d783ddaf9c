#include "pages/import/ShownFolders.h"

#include <algorithm>

#include "platform/Ascii.h"
#include "platform/Paths.h"

namespace tramel {
namespace {

// The text a folder is remembered and compared by: lower-cased and ending with the separator, so that the
// import folder "Site" covers "site/" and "site/index.html-img/" but not "Site-00001/".
std::string FolderText(const std::string& dir) {
    return WithSeparator(LowerAscii(dir));
}

}  // namespace

void ShownFolders::ShowImportDir(const std::string& dir) {
    opener_.OpenFolder(dir);
    shown_.push_back(FolderText(dir));
}

void ShownFolders::ShowSavedIn(const std::string& dir) {
    const std::string text = FolderText(dir);
    const bool covered = std::any_of(shown_.begin(), shown_.end(), [&text](const std::string& shown) {
        return text.find(shown) != std::string::npos;
    });
    if (covered) return;
    shown_.push_back(text);
    opener_.OpenFolder(dir);
}

}  // namespace tramel
