#pragma once
// What an import needs from the windows: the main window's boxes and buttons, the configuration
// window's import fields, the file dialog. The headless mode implements it without windows.
#include <optional>
#include <string>

#include "pages/import/LinkFollower.h"

namespace tramel {

class ImportView {
public:
    virtual ~ImportView() = default;
    // The main window's "later" box and "use password" item, read when the start entry is queued.
    virtual StartPageBoxes Boxes() const = 0;
    // Imports clear "autoclose", so that a finished run asks again.
    virtual void ClearAutoclose() = 0;
    // The main window's picture area shows the busy cursor and ignores the mouse while `busy`.
    virtual void SetBusy(bool busy) = 0;
    // The configuration window's "URL:" and "Title:" fields of the running import.
    virtual void ShowImport(const std::string& url, const std::string& title) = 0;
    // The file dialog of the import from a file, opening in `initialDir`; nothing when cancelled.
    virtual std::optional<std::string> ChooseImportFile(const std::string& initialDir) = 0;
    // The configuration window on its import settings with the browser field focused.
    virtual void ShowBrowserSetting() = 0;
    virtual void BringToFront() = 0;
    // The main window's Import button may be used again.
    virtual void EnableImport() = 0;
    // Empties the list of imported links of the links window.
    virtual void ClearImportedLinks() = 0;
};

}  // namespace tramel
