#pragma once
// Connects the main window to the work it starts: the engine's connection list and end of run, the
// import of dropped, pasted and chosen links, the todo list, the connection limit and closing.
#include <memory>
#include <optional>
#include <string>

#include "engine/RunEndActions.h"
#include "pages/import/DroppedLinks.h"
#include "pages/import/ImportView.h"
#include "pages/import/ShownFolders.h"
#include "pages/windows/DesktopFolderOpener.h"

namespace tramel {

class BrowserPages;
class DownloadEngine;
class AddressDialog;
class BandwidthDialog;
class DesktopNotifier;
class DropSocket;
class FailureListWindow;
class HandedLinkQueue;
class Import;
class MainCommands;
class ProgramWindows;
class SchedulerView;
class SummarisingView;
struct Session;

class MainWindowWiring : public ImportView, public RunEndActions {
public:
    // `browser` answers the import from the browser; it outlives the wiring.
    MainWindowWiring(Session& session, ProgramWindows& windows, BrowserPages& browser);
    ~MainWindowWiring() override;

    // What the engine reports to: the main window's connection list, and the run strip's figures.
    SchedulerView& View();
    // Connects the window's commands once the engine exists.
    void Attach(DownloadEngine& engine);
    // The folders "show directory" opened in this run: the imports' and the engine's saved-in folders.
    ShownFolders& Folders() { return shownFolders_; }
    // "show report" at the end of a run; unset, nothing is shown.
    void SetShowReport(std::function<void()> show) { showReport_ = std::move(show); }
    // How a saved page is opened in the browser ("open the copy", the end-of-run notice's action);
    // unset, nothing is opened.
    void SetOpenPage(std::function<void(const std::string& address)> open) { openPage_ = std::move(open); }
    // Where the end of a run is told while the window is not active; unset, the session bus's
    // notification service once a run ends.
    void SetNotifier(std::unique_ptr<DesktopNotifier> notifier);

    // ImportView
    StartPageBoxes Boxes() const override;
    void ClearAutoclose() override;
    void SetBusy(bool busy) override;
    void ShowImport(const std::string& url, const std::string& title) override;
    std::optional<std::string> ChooseImportFile(const std::string& initialDir) override;
    void ShowBrowserSetting() override;
    void BringToFront() override;
    void EnableImport() override;
    void ClearImportedLinks() override;

    // RunEndActions
    void Beep() override;
    void CleanUp() override;
    void ShowReport() override;
    bool AutoCloseChecked() const override;
    void CloseMainWindow() override;

    // A dropped or pasted link is imported once the current event is over.
    void ImportDropped(const DroppedLink& link);
    // Dragging the report out: "all.htm" as a link, or the offer to generate the report first.
    void DragReportOut();
    // "re-check old download" with the marker file the user picked.
    void RecheckOldDownload(const std::string& markerFile);

private:
    void connectCommands();
    void connectConnectionLimit();
    void connectToggles();
    void connectRunStrip();
    // No browser tells an address: the user types or pastes one, which is imported like a drop.
    void askForAddress();
    // The run's bandwidth limit, set in a small window; it holds for the running transfers at once.
    void askForBandwidth();
    // The last import's start page, while it is on disk.
    std::optional<std::string> savedCopy() const;
    // "open the copy", or a word that there is none yet.
    void openCopy();
    // The desktop hears of the run's end when the user is elsewhere.
    void noticeRunEnd();
    void recheckOldDownload();
    // Links sent from the browser arrive on the drop socket and are imported one after the other.
    void listenForHandedLinks();

    Session& s_;
    ProgramWindows& windows_;
    BrowserPages& browser_;
    DesktopFolderOpener folderOpener_;
    ShownFolders shownFolders_{folderOpener_};
    DownloadEngine* engine_ = nullptr;
    std::unique_ptr<Import> import_;
    std::unique_ptr<MainCommands> commands_;
    std::unique_ptr<HandedLinkQueue> handedLinks_;
    std::unique_ptr<DropSocket> dropSocket_;
    std::unique_ptr<SummarisingView> view_;
    FailureListWindow* failureList_ = nullptr;  // owned by the main window
    AddressDialog* addressDialog_ = nullptr;    // owned by the main window
    // Owned by the main window.
    BandwidthDialog* bandwidthDialog_ = nullptr;
    std::function<void()> showReport_;
    std::function<void(const std::string&)> openPage_;
    std::unique_ptr<DesktopNotifier> notifier_;
};

}  // namespace tramel
