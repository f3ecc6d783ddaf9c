#include "pages/browser/BrowserThreads.h"

#include <QCoreApplication>
#include <QTimer>

#include "pages/browser/Browser.h"
#include "pages/import/Import.h"
#include "pages/import/ImportView.h"

namespace tramel {

void RunAfterEvent(std::function<void()> work) {
    // With the application as context, work still waiting when the program ends is dropped with it.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
}

void BrowserThread(Browser& browser, BrowserThreadMode mode, std::string address) {
    RunAfterEvent([&browser, mode, address = std::move(address)] {
        if (mode == BrowserThreadMode::NewBrowser)
            browser.startNewBrowser(address);
        else
            browser.BrowserOpenHTML(address);
    });
}

void ImportDroppedLink(Import& import, ImportView& view, const DroppedLink& link) {
    view.SetBusy(true);
    import.newdragdropdivideClick(link.url, link.title, link.file, true);
    view.SetBusy(false);
    view.EnableImport();
}

void DropUrlThread(Import& import, ImportView& view, DroppedLink link) {
    RunAfterEvent([&import, &view, link = std::move(link)] { ImportDroppedLink(import, view, link); });
}

}  // namespace tramel
