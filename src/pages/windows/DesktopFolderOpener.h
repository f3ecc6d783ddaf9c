#pragma once
// Folders opened in the desktop's file manager; the desktop starts it, nobody waits for it.
#include "pages/import/ShownFolders.h"

namespace tramel {

class DesktopFolderOpener : public FolderOpener {
public:
    void OpenFolder(const std::string& dir) override;
};

}  // namespace tramel
