#include "pages/import/ShownFolders.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

struct Opener : FolderOpener {
    std::vector<std::string> opened;
    void OpenFolder(const std::string& dir) override { opened.push_back(dir); }
};

// A saved file's folder opens once per run, and not at all below a folder opened before (in any case).
TEST(ShownFolders, SavedFilesOpenOnlyFoldersNotShownBefore) {
    Opener opener;
    ShownFolders folders(opener);
    folders.ShowImportDir("/dl/Site/");
    folders.ShowImportDir("/dl/Site/");  // an import always opens its directory
    folders.ShowSavedIn("/dl/site/index.html-img/");
    folders.ShowSavedIn("/dl/Other/");
    folders.ShowSavedIn("/dl/Other/");
    folders.Open("/dl/Other/");  // "open directories" opens whatever it is given
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"/dl/Site/", "/dl/Site/", "/dl/Other/", "/dl/Other/"}));
}

// A folder is compared with its trailing separator, whichever way it was written: the import folder
// covers itself and its subfolders, never a sibling whose name merely begins like it.
TEST(ShownFolders, RemembersFoldersWithTheirTrailingSeparator) {
    Opener opener;
    ShownFolders folders(opener);
    folders.ShowImportDir("/dl/Site");
    for (const char* saved : {"/dl/Site/", "/dl/SITE", "/dl/Site/a.html-links/b.html-img/"})
        folders.ShowSavedIn(saved);
    folders.ShowSavedIn("/dl/Site-00001/");
    folders.ShowSavedIn("/dl/Site-00001/x/");
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"/dl/Site", "/dl/Site-00001/"}));
}

}  // namespace
}  // namespace tramel
