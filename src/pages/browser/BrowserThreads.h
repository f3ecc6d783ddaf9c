#pragma once
// Work that a drop or a click hands on, to run on the event loop once the event that started it has
// been handled: the drop's source gets its answer at once, and the import or the browser runs after.
#include <functional>
#include <string>

#include "pages/import/DroppedLinks.h"

namespace tramel {

class Browser;
class Import;
class ImportView;

// Runs `work` on the event loop after the current event. Needs a QCoreApplication.
void RunAfterEvent(std::function<void()> work);

enum class BrowserThreadMode {
    NewBrowser = 0,      // a new browser process for the address
    RunningBrowser = 1,  // the address in the running browser's window
};

// Opens `address` in a browser after the current event. `browser` must outlive the event loop's turn.
void BrowserThread(Browser& browser, BrowserThreadMode mode, std::string address);

// Imports a dropped link now: the main window's picture area is busy meanwhile, and the Import button is
// enabled again afterwards.
void ImportDroppedLink(Import& import, ImportView& view, const DroppedLink& link);

// Imports a dropped link after the drop event: the main window's picture area is busy meanwhile, and
// the Import button is enabled again afterwards. `import` and `view` must outlive the loop's turn.
void DropUrlThread(Import& import, ImportView& view, DroppedLink link);

}  // namespace tramel
