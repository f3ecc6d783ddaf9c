#pragma once
// Folder windows opened for the user ("show directory"): each import opens its directory, and a saved
// file opens its folder only when no folder opened before in this run already covers it.
#include <string>
#include <vector>

namespace tramel {

// Opens a folder in the desktop's file manager without waiting for it. The desktop implements it; the
// headless mode opens nothing.
class FolderOpener {
public:
    virtual ~FolderOpener() = default;
    virtual void OpenFolder(const std::string& dir) = 0;
};

class ShownFolders {
public:
    explicit ShownFolders(FolderOpener& opener) : opener_(opener) {}

    // Opens the directory of a new import and remembers it.
    void ShowImportDir(const std::string& dir);
    // Opens the folder a file was saved in, unless a remembered folder text occurs within it.
    void ShowSavedIn(const std::string& dir);
    // Opens a folder and remembers nothing ("open directories" of an earlier import).
    void Open(const std::string& dir) { opener_.OpenFolder(dir); }

private:
    FolderOpener& opener_;
    std::vector<std::string> shown_;  // lower-cased, with a trailing separator, for the rest of the run
};

}  // namespace tramel
