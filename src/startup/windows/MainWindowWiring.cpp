/*
 * Turns what the user does in the main window into calls on the import, the scheduler and the
 * command object, and carries their answers back to the window. The constructor builds the view
 * the engine reports to; Attach needs the engine, builds the import and the commands on it and
 * only then connects the handlers that use them. Dropped links, pasted addresses and links sent by
 * the browser switch the import controls off before the import runs, and EnableImport switches
 * them on again. Settings go straight into the session's configuration, and the other window is
 * told to show them.
 */
#include "startup/windows/MainWindowWiring.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDrag>
#include <QFileDialog>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "engine/Diagnostics.h"
#include "engine/RunEndNotice.h"
#include "engine/RunFiguresText.h"
#include "engine/RunTexts.h"
#include "engine/Scheduler.h"
#include "engine/SummarisingView.h"
#include "engine/TerminalView.h"
#include "engine/UrlNames.h"
#include "pages/browser/BrowserPages.h"
#include "pages/browser/BrowserThreads.h"
#include "pages/browser/DropSocket.h"
#include "pages/browser/HandedLinks.h"
#include "pages/import/Import.h"
#include "pages/import/ShortcutFiles.h"
#include "platform/Paths.h"
#include "startup/DownloadEngine.h"
#include "startup/MainCommands.h"
#include "startup/Session.h"
#include "startup/windows/ProgramWindows.h"
#include "ui/Texts.h"
#include "ui/windows/AddressDialog.h"
#include "ui/windows/BandwidthDialog.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/ConnectionList.h"
#include "ui/windows/DesktopNotifier.h"
#include "ui/windows/DialogText.h"
#include "ui/windows/DropData.h"
#include "ui/windows/FailureListWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"
#include "ui/windows/RunStrip.h"

namespace tramel {

namespace {

namespace fs = std::filesystem;

constexpr Bilingual kNoURLFound{"No URL found!", "Es konnte keine URL gefunden werden!"};
constexpr Bilingual kGenerateReportFirst{
    "To 'drag and drop' the Report to the Browser\r\nor a directory - please generate the Report first!",
    "Um den Report per 'Drag and Drop' in den Browser\r\noder ein Verzeichnis zu ziehen - bitte zuerst den "
    "Report generieren!"};
constexpr Bilingual kGenerateNow{"&generate now", "jetzt &generieren"};
constexpr Bilingual kOpenTitle{"Open", "Öffnen"};
// The filters of the import's file dialog, in the form Qt reads.
constexpr Bilingual kImportFileFilter{"HTML-files (*.htm*);;all files (*)",
                                      "HTML-Dateien (*.htm*);;alle Dateien (*)"};

// Copies the UTF-16 code units in the machine's own byte order, two bytes each and without a
// closing zero: "ab" gives four bytes. The array owns its copy, so the text passed in may be a
// temporary.
QByteArray Utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The size check keeps a root folder whole: with "/" as separator, "/" stays as it is while
// "/home/x//" becomes "/home/x".
std::string WithoutSeparator(std::string dir) {
    while (dir.size() > 1 && dir.back() == kPathSep) dir.pop_back();
    return dir;
}

}  // namespace

MainWindowWiring::MainWindowWiring(Session& session, ProgramWindows& windows, BrowserPages& browser)
    : s_(session), windows_(windows), browser_(browser) {
    TDownloadform& main = windows_.Main();
    // "Save CFG" under another name renames the configuration in use: the title follows it.
    main.Connections().OnStatus([this, &main](const std::string& status) {
        // The configuration's name is asked for at every status, so a new name shows in the title
        // with the next status and not before.
        main.setWindowTitle(Q(status + " - " + s_.ConfigName() + " - " + std::string(kProgramName)));
    });
    main.Connections().OnBusy([&main](bool busy) {
        main.findChild<QWidget*>("ListView1")->setCursor(busy ? Qt::BusyCursor : Qt::ArrowCursor);
    });
    // The view wraps the connection list and is made here rather than in Attach, because View()
    // dereferences it and may be called before there is an engine.
    view_ = std::make_unique<SummarisingView>(main.Connections(), s_.lists, TerminalView::SteadyMilliseconds);
}

// Defined here because the header only declares the classes held by unique_ptr, and deleting them
// needs their full definitions.
MainWindowWiring::~MainWindowWiring() = default;

SchedulerView& MainWindowWiring::View() {
    return *view_;
}

void MainWindowWiring::Attach(DownloadEngine& engine) {
    // The order matters: the connect functions below dereference engine_, commands_ and import_,
    // and some of them do so at once, not just when a command is chosen. The handlers keep
    // references to this engine and this command object, so both have to stay in place for as long
    // as the window can call them.
    engine_ = &engine;
    commands_ = std::make_unique<MainCommands>(s_, engine, windows_.Dialog());
    // The import sees the window through two doors: *this as its ImportView, for the boxes, the
    // file dialog and the cursor, and the functions below, which reach the scheduler, the log and
    // the address dialog.
    import_ = std::make_unique<Import>(
        ImportContext{s_.config,
                      s_.program,
                      s_.lists,
                      s_.reports,
                      windows_.Dialog(),
                      *this,
                      browser_,
                      shownFolders_,
                      engine.Following(),
                      engine.SiteLogins(),
                      s_.language,
                      s_.downloadDir,
                      s_.programDir,
                      s_.configFileName,
                      [&engine] { engine.Scheduling().loadlist(); },
                      [&engine] { engine.Scheduling().updatetitle(); },
                      [&engine](const std::string& text) { engine.DiagnosticLog().errormessage(text); },
                      &engine.Cookies(),
                      s_.config.CookieFile,
                      [this] { askForAddress(); }});
    connectCommands();
    connectToggles();
    connectRunStrip();
    listenForHandedLinks();
    QObject::connect(&windows_.Configuration(), &TForm1::downloadDirChanged, &windows_.Main(),
                     [this](const QString& dir) { import_->SetDownloadDir(dir.toStdString()); });
}

void MainWindowWiring::connectCommands() {
    TDownloadform& main = windows_.Main();
    MainCommands& commands = *commands_;
    // The controls are off for the length of the call and on again when it returns. A dropped link
    // cannot do it this way, since its import outlasts the handler, and leaves the switching on to
    // EnableImport.
    const auto importFromBrowser = [this] {
        windows_.Main().SetImportEnabled(false);
        import_->getallClick(false);
        windows_.Main().SetImportEnabled(true);
    };
    main.SetCommandHandler("Import", importFromBrowser);
    main.SetCommandHandler("ImportfromBrowser1", importFromBrowser);
    // The argument picks the source: true imports from a file, false from the browser.
    main.SetCommandHandler("Importfromfile1", [this] { import_->getallClick(true); });
    main.SetCommandHandler("check", [this] { recheckOldDownload(); });
    main.SetCommandHandler("processtodolist1", [&commands] { commands.processtodolist1Click(); });
    main.SetCommandHandler("cleartodolist1", [&commands] { commands.cleartodolist1Click(); });
    main.SetTodoQuery([&commands] { return commands.HasTodo(); });
    main.SetCommandHandler("configure1", [this] { windows_.ShowConfiguration(); });
    main.SetCommandHandler("configure2", [this] { windows_.ShowConfiguration(); });
    // The folder is read at the click, not when the handler is set, so a download folder changed
    // meanwhile is the one opened.
    main.SetCommandHandler("opensavedirectory1",
                           [this] { folderOpener_.OpenFolder(WithoutSeparator(s_.downloadDir)); });
    main.SetCommandHandler("opencopy1", [this] { openCopy(); });
    // The window is given a question instead of a fixed state, so the answer fits the moment it
    // asks: a start page deleted since the import no longer counts as a copy.
    main.SetCopyQuery([this] { return savedCopy().has_value(); });
    connectConnectionLimit();
    main.SetCommandHandler("minimize1", [&main] { main.showMinimized(); });
    main.SetCommandHandler("close1", [&main] { main.close(); });
    main.Connections().OnCancel(
        [&commands](const std::vector<int>& chosenSlots) { commands.ListviewCancelClick(chosenSlots); });
    main.Connections().OnRetry([&commands](int slot) { commands.ListviewRetryClick(slot); });
    main.SetDropHandler([this](const DroppedLink& link) { ImportDropped(link); });
    main.SetReportDragHandler([this] { DragReportOut(); });
    // Only the configuration in memory takes the new size here; nothing is written to disk at each
    // step of a resize.
    main.SetResizeHandler([this](int width, int height) {
        s_.config.width = width;
        s_.config.height = height;
    });
    main.SetCloseHandlers([&commands] { return commands.FormCloseQuery(); },
                          [&commands] { commands.FormClose(); });
}

// "+" and "-" and the configuration window's spinner change one limit, and each shows the other's change.
void MainWindowWiring::connectConnectionLimit() {
    TDownloadform& main = windows_.Main();
    MainCommands& commands = *commands_;
    TForm1& configurationWindow = windows_.Configuration();
    // The captures refer to the window objects themselves, not to the local names, so this
    // function can be copied into both handlers and run long after connectConnectionLimit has
    // returned.
    const auto changedHere = [&main, &configurationWindow](int limit) {
        main.ShowConnectionLimit(limit);
        configurationWindow.ShowConnections();
    };
    main.SetCommandHandler("addConnection",
                           [changedHere, &commands] { changedHere(commands.addConnectionClick()); });
    main.SetCommandHandler("removeConnection",
                           [changedHere, &commands] { changedHere(commands.removeConnectionClick()); });
    // A new limit takes effect at once.
    QObject::connect(&configurationWindow, &TForm1::connectionsChanged, &main, [this, &main](int limit) {
        engine_->SettingsChanged();
        main.ShowConnectionLimit(limit);
    });
    // The handlers speak only after a change; this gives the window its starting number.
    main.ShowConnectionLimit(commands.Connections());
}

// The boxes and entries that mirror a setting of the configuration.
void MainWindowWiring::connectToggles() {
    TDownloadform& main = windows_.Main();
    TConfiguration& config = s_.config;
    // The boxes are set before their handlers are given, so that nothing set off by these first
    // values can run a handler below.
    main.SetChecked("AutocloseCheckBox", config.AutoClose);
    main.SetChecked("usepassword", config.UsePassword);
    main.SetChecked("stayontop1", config.StayOnTop);
    // The configuration window shows the same settings: it follows at once.
    TForm1& configurationWindow = windows_.Configuration();
    main.SetCommandHandler("AutocloseCheckBox", [&main, &config, &configurationWindow] {
        config.AutoClose = main.Checked("AutocloseCheckBox");
        configurationWindow.ShowSettings();
    });
    main.SetCommandHandler("usepassword", [&main, &config, &configurationWindow] {
        config.UsePassword = main.Checked("usepassword");
        configurationWindow.ShowSettings();
    });
    main.SetCommandHandler("bandwidth1", [this] { askForBandwidth(); });
    main.SetCommandHandler("pauserun1", [this, &main] {
        // The summary and the scheduler are each told of the pause. If only one of them were, the
        // figures in the strip and the run itself would disagree.
        const bool paused = main.Checked("pauserun1");
        view_->Summary().SetPaused(paused);
        engine_->Scheduling().SetPaused(paused);
    });
    main.SetCommandHandler("stayontop1", [this, &main, &config] {
        config.StayOnTop = main.Checked("stayontop1");
        windows_.ApplyLook(config);
        // Qt hides a window when its flags are changed, as staying on top requires, until show()
        // is called again. The call therefore has to come after the look is applied.
        main.show();
    });
}

void MainWindowWiring::connectRunStrip() {
    TDownloadform& main = windows_.Main();
    Scheduler& scheduler = engine_->Scheduling();
    // The strip gets two functions and no finished text. Both read the language when they are
    // called, so a change of language reaches the strip the next time it asks.
    main.Strip().SetSource(
        [this] {
            RunSummary& summary = view_->Summary();
            summary.Touch();
            return RunFiguresText(summary.Figures(), s_.language);
        },
        [this, &scheduler] { return GivenUpText(scheduler.Failures().Count(), s_.language); });
    failureList_ = new FailureListWindow(&main);
    // A widget with a parent is drawn inside it unless it carries this flag: the main window still
    // owns the list and deletes it, but the list stands as a window of its own.
    failureList_->setWindowFlag(Qt::Window);
    failureList_->OnRetryAll([this, &scheduler] {
        // The count is taken before the retry, while the failures are still listed: with 4 given
        // up, the summary learns of 4 that are queued again. Asked afterwards, the scheduler might
        // no longer hold them.
        view_->Summary().Requeued(scheduler.Failures().Count());
        scheduler.RetryGivenUp();
    });
    main.Strip().OnGivenUpClicked(
        [this, &scheduler] { failureList_->ShowFailures(scheduler.Failures(), s_.language); });
    main.Strip().setVisible(s_.program.ShowRunStrip);
    QObject::connect(&windows_.Configuration(), &TForm1::runStripChanged, &main.Strip(),
                     &QWidget::setVisible);
}

void MainWindowWiring::askForBandwidth() {
    // The dialog is made at the first call and kept, so its callback is connected once. The
    // current limit and language are passed at every call, because both may have changed since.
    if (!bandwidthDialog_) {
        bandwidthDialog_ = new BandwidthDialog(&windows_.Main());
        // The transfers read the setting for every piece they receive: nothing else is to be told.
        bandwidthDialog_->OnLimit([this](int kBps) {
            s_.config.MaxKBps = kBps;
            windows_.Configuration().ShowSettings();
        });
    }
    bandwidthDialog_->Ask(s_.config.MaxKBps, s_.language);
}

void MainWindowWiring::askForAddress() {
    if (!addressDialog_) {
        addressDialog_ = new AddressDialog(&windows_.Main());
        addressDialog_->OnAddress([this](const std::string& text) { ImportDropped(LinkOfPastedText(text)); });
    }
    // The clipboard is read at each call to propose an address. If it has no data or no link, or
    // holds the program's own report link, the dialog gets an empty text, so the report is not
    // offered for import.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const std::optional<DroppedLink> link = data ? LinkOfMimeData(*data) : std::nullopt;
    addressDialog_->Ask(link && !IsReportDrag(*link) ? link->url : std::string(), s_.language);
}

std::optional<std::string> MainWindowWiring::savedCopy() const {
    // Attach must have run, as the path comes from the import. The error code keeps the file check
    // from throwing: a page that is gone or cannot be reached simply counts as no copy.
    const std::string& page = import_->StartPage();
    std::error_code error;
    if (page.empty() || !fs::is_regular_file(page, error)) return std::nullopt;
    return page;
}

void MainWindowWiring::openCopy() {
    // Looked up again although the window has its own query: the file may have vanished between
    // that answer and the click, and then the user gets the message.
    const std::optional<std::string> page = savedCopy();
    if (!page) {
        windows_.Dialog().MessageDialog(std::string(kNoCopyYet.In(s_.language)), MsgKind::Information,
                                        s_.language, mbOK);
        return;
    }
    if (openPage_) openPage_(FileUrlOfPath(*page));
}

void MainWindowWiring::SetNotifier(std::unique_ptr<DesktopNotifier> notifier) {
    notifier_ = std::move(notifier);
}

// Gathers the facts and leaves it to RunEndNoticeFor whether there is anything to tell. Without a
// saved copy the page address goes in as an empty string.
void MainWindowWiring::noticeRunEnd() {
    const RunEndFacts facts{windows_.Main().isActiveWindow(), view_->Summary().Figures().filesDone,
                            engine_->Scheduling().Failures().Count(), savedCopy().value_or(std::string())};
    const std::optional<RunEndNotice> notice = RunEndNoticeFor(facts, s_.language);
    if (!notice) return;
    // Made only when a first notice is due, and kept for later runs; a notifier passed to
    // SetNotifier earlier is used instead.
    if (!notifier_)
        notifier_ = std::make_unique<DesktopNotifier>(
            QDBusConnection::sessionBus(),
            [this](const std::string& why) { engine_->DiagnosticLog().errormessage(why); });
    // The address is copied into the action because the notice is a local object, and the user may
    // click long after this function has returned.
    notifier_->Show(*notice, [this, address = notice->pageAddress] {
        if (openPage_) openPage_(address);
    });
}

void MainWindowWiring::ImportDropped(const DroppedLink& link) {
    windows_.Main().SetImportEnabled(false);
    // The drop's own event ends first, so the source application is not kept waiting.
    DropUrlThread(*import_, *this, link);
}

void MainWindowWiring::listenForHandedLinks() {
    // The queue comes before the socket because the socket's callback uses it. For the same reason
    // its member is declared first in the class: members are destroyed in reverse order, so the
    // socket goes while the queue still exists.
    handedLinks_ =
        std::make_unique<HandedLinkQueue>([this](const DroppedLink& link, std::vector<std::string> cookies) {
            windows_.Main().SetImportEnabled(false);
            // The cookies are handed over before the import starts; the other way round, the
            // link's import would begin without the ones that came with it.
            import_->SetHandedCookies(std::move(cookies));
            ImportDroppedLink(*import_, *this, link);
        });
    const auto log = [this](const std::string& why) { engine_->DiagnosticLog().errormessage(why); };
    dropSocket_ = std::make_unique<DropSocket>(
        [this](HandedOver handed) {
            BringToFront();
            handedLinks_->Add(std::move(handed));
        },
        log);
    std::string why;
    // A failed start is logged and nothing more: the program runs on, and links can still be
    // dropped or pasted.
    if (!dropSocket_->Listen(why)) log("links sent from the browser are not taken: " + why);
}

void MainWindowWiring::DragReportOut() {
    const fs::path dir(s_.downloadDir);
    const fs::path all = dir / "all.htm";
    std::error_code error;
    // Both files must be there, though only "all.htm" is dragged. An error while looking also
    // reads as missing and leads to the offer.
    if (!fs::exists(dir / "report.htm", error) || !fs::exists(all, error)) {
        DialogOptions options;
        options.yesCaption = kGenerateNow.In(s_.language);
        const int answer =
            windows_.Dialog().MessageDialog(std::string(kGenerateReportFirst.In(s_.language)),
                                            MsgKind::Information, s_.language, mbYes | mbOK, options);
        // The yes button carries the "generate now" caption; OK merely closes the message.
        // Generating goes through the window's own action, and only while that is enabled. In each
        // case this drag ends here, so the user has to drag again once the report is there.
        if (answer == mrYes)
            if (QAction* show = windows_.Main().findChild<QAction*>("showreport1"); show && show->isEnabled())
                show->trigger();
        return;
    }
    const QString url = QString::fromStdString(FileUrlOfPath(all.string()));
    const QString title = Q(kReportDragTitle) + QString::fromStdString(s_.ConfigName());
    auto* data = new QMimeData;
    data->setUrls({QUrl(url)});
    // The Mozilla link type expects the address, a line feed and the title as UTF-16; targets that
    // do not know it can take the plain list of addresses set above.
    data->setData("text/x-moz-url", Utf16(url + "\n" + title));
    auto* drag = new QDrag(&windows_.Main());
    // The drag takes ownership of the data, so neither object is deleted here. exec() returns when
    // the drag is over; targets may link or copy, with link as the default.
    drag->setMimeData(data);
    drag->exec(Qt::LinkAction | Qt::CopyAction, Qt::LinkAction);
}

void MainWindowWiring::recheckOldDownload() {
    // The start path includes the file name, so the dialog opens in the download folder with that
    // file proposed.
    const QString start = QString::fromStdString(fs::path(s_.downloadDir) / kShortcutFileName);
    const QString chosen = QFileDialog::getOpenFileName(&windows_.Main(), QString(), start,
                                                        "Tramel-files (Tramel.url Tramel.ini)");
    if (!chosen.isEmpty()) RecheckOldDownload(chosen.toStdString());
}

void MainWindowWiring::RecheckOldDownload(const std::string& markerFile) {
    // The hold and the autoclose box are cleared before the marker is read, so they stay cleared
    // even when it yields no address and the import does not start.
    s_.lists.hold = false;
    ClearAutoclose();
    const std::string url = PickedMarkerURL(markerFile);
    if (url.empty()) {
        windows_.Dialog().MessageDialog(std::string(kNoURLFound.In(s_.language)), MsgKind::Confirmation,
                                        s_.language, mbOK);
        return;
    }
    // The folder that holds the marker gives the title: "/dl/holiday/Tramel.url" becomes
    // "holiday".
    const std::string title = fs::path(markerFile).parent_path().filename().string();
    import_->newdragdropdivideClick(url, title, markerFile, false);
}

StartPageBoxes MainWindowWiring::Boxes() const {
    const TDownloadform& main = windows_.Main();
    return {main.Checked("usepassword"), main.Checked("LaterCheckBox")};
}

void MainWindowWiring::ClearAutoclose() {
    // Box and setting are both written, so the result does not depend on whether a change made by
    // the program runs the box's handler.
    windows_.Main().SetChecked("AutocloseCheckBox", false);
    s_.config.AutoClose = false;
}

void MainWindowWiring::SetBusy(bool busy) {
    QWidget* strip = windows_.Main().findChild<QWidget*>("SkinPanel");
    strip->setCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
}

// The configuration window shows no import fields yet; the window title says what is imported.
void MainWindowWiring::ShowImport(const std::string&, const std::string&) {}

std::optional<std::string> MainWindowWiring::ChooseImportFile(const std::string& initialDir) {
    const QString chosen = QFileDialog::getOpenFileName(&windows_.Main(), Q(kOpenTitle.In(s_.language)),
                                                        Q(initialDir), Q(kImportFileFilter.In(s_.language)));
    // A cancelled dialog gives an empty name, which is turned into "no value" so that callers need
    // not test for an empty path.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

// The configuration window on its "import" page with the browser field focused.
void MainWindowWiring::ShowBrowserSetting() {
    windows_.ShowConfiguration();
    windows_.Configuration().ShowBrowserField();
}

void MainWindowWiring::BringToFront() {
    windows_.Main().raise();
    windows_.Main().activateWindow();
}

void MainWindowWiring::EnableImport() {
    windows_.Main().SetImportEnabled(true);
}

// The links window keeps no list of imported links yet.
void MainWindowWiring::ClearImportedLinks() {}

void MainWindowWiring::Beep() {
    QApplication::beep();
}

void MainWindowWiring::CleanUp() {
    // The notice follows in the same step and draws on the summary, the failures and the saved
    // copy, not on the rows of the list just cleaned up.
    windows_.Main().Connections().CleanUp();
    noticeRunEnd();
}

void MainWindowWiring::ShowReport() {
    if (showReport_) showReport_();
}

bool MainWindowWiring::AutoCloseChecked() const {
    return windows_.Main().Checked("AutocloseCheckBox");
}

void MainWindowWiring::CloseMainWindow() {
    // The same call as the "close1" command makes, so a close at the end of a run and one by hand
    // take the same way.
    windows_.Main().close();
}

}  // namespace tramel
