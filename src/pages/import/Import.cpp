// The Import command and the steps every kind of import shares.
#include "pages/import/Import.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "config/Configuration.h"
#include "engine/LinkEntry.h"
#include "engine/LocalFiles.h"
#include "engine/Logins.h"
#include "engine/ReportBookkeeping.h"
#include "engine/UrlNames.h"
#include "engine/WorkLists.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/browser/BrowserPages.h"
#include "pages/import/ImportDir.h"
#include "pages/import/ImportTexts.h"
#include "pages/import/ImportView.h"
#include "pages/import/LinkFollower.h"
#include "pages/import/ShortcutFiles.h"
#include "pages/import/ShownFolders.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"
#include "platform/net/CookieJars.h"
#include "ui/Prompter.h"

namespace tramel {

namespace fs = std::filesystem;

struct Import::Source {
    std::string url;  // what is imported: copied or loaded, logged and recorded in "Tramel.url"
    std::string title;
    std::string pageURL;  // against which the links of the start page are resolved
    std::string login;    // the login prefix the captured address carried
};

namespace {

// The main window's picture area is busy for the length of one import.
class BusyView {
public:
    explicit BusyView(ImportView& view) : view_(view) { view_.SetBusy(true); }
    ~BusyView() { view_.SetBusy(false); }
    BusyView(const BusyView&) = delete;
    BusyView& operator=(const BusyView&) = delete;

private:
    ImportView& view_;
};

// "file:" addresses name a local file in the form getlocalname gives, which is read back as a path.
void CanonicalFileAddress(std::string& url) {
    if (StartsWithNoCase(url, "file:")) url = getlocalname(url);
}

}  // namespace

void Import::getallClick(bool fromFileCommand) {
    BusyView busy(context_.view);
    context_.lists.hold = false;
    newIMPORT(fromFileCommand);
}

void Import::newIMPORT(bool fromFileCommand) {
    const ImportContext& c = context_;
    c.view.ClearAutoclose();
    const bool browser = c.config.BrowserImport && !fromFileCommand;
    Source source;
    if (!(browser ? fromBrowser(source) : fromFile(source))) return;
    c.view.ShowImport(source.pageURL, source.title);
    if (source.url.empty()) {
        c.view.BringToFront();
        c.prompter.MessageDialog(std::string(kFoundNoURL.In(c.lang)), MsgKind::Warning, c.lang, mbOK);
        return;
    }
    CanonicalFileAddress(source.url);
    CanonicalFileAddress(source.pageURL);

    importDir_ = BuildImportDir({downloadRoot(), c.config.SaveDateDir, source.title, "DIR", source.url});
    if (!checkAndSaveImport(source.url, importDir_) || !createImportDir()) return;
    std::string local = importDir_ + ValidDirName(FileNameOfURL(source.url));
    if (c.config.CgiToHTML) local = cgiTOhtml(local);
    noteReports(local, source.title);
    startPage_ = local;
    writeShortcut(source.url);
    if (c.config.ShowDir) c.folders.ShowImportDir(importDir_);

    if (!browser || StartsWithNoCase(source.url, "file:")) {
        const std::string path = FileURLToPath(source.url).value_or(std::string());
        if (!copyStartPage(path, local, path)) return;
        processStartPage(local, source.pageURL);
    } else if (!startFromBrowser(source, local)) {
        return;
    }
    c.view.BringToFront();
    if (c.loadlist) c.loadlist();
}

bool Import::fromBrowser(Source& source) {
    const ImportContext& c = context_;
    // The browser is asked once: what it tells is what is imported.
    const bool told =
        !c.program.Browser.empty() && c.browser.CapURL(source.url, source.title) && !source.url.empty();
    if (!told && c.askForAddress) {
        c.askForAddress();
        return false;
    }
    if (c.program.Browser.empty()) {
        c.view.ShowBrowserSetting();
        c.prompter.MessageDialog(std::string(kNoBrowserSelected.In(c.lang)), MsgKind::Warning, c.lang, mbOK);
        return false;
    }
    if (told) {
        const std::optional<EnteredAddress> entered = enterAddress(source.url);
        if (!entered) return false;
        source.url = entered->url;
        source.title = TitleWithoutLogin(source.title, *entered);
        source.login = entered->login;
    } else {
        source.url.clear();
    }
    source.pageURL = source.url;
    return true;
}

bool Import::fromFile(Source& source) {
    const ImportContext& c = context_;
    const std::optional<std::string> path = c.view.ChooseImportFile(downloadRoot());
    if (!path || path->empty()) return false;
    source.title = kLocalImportTitle;
    // Encoded, so that reading the address back gives this very path, "%" or "#" in names included.
    source.url = FileUrlOfPath(*path);
    source.pageURL = source.url;
    const std::optional<fs::path> shortcut = FindNoCase(fs::path(*path).parent_path(), kShortcutFileName);
    const std::string base = shortcut ? ShortcutURL(*shortcut) : std::string();
    if (!base.empty() && c.prompter.MessageDialog(ShortcutBaseQuestion(base, c.lang), MsgKind::Confirmation,
                                                  c.lang, mbYes | mbNo) == mrYes)
        source.pageURL = base;
    return true;
}

std::optional<EnteredAddress> Import::enterAddress(std::string_view text) {
    const ImportContext& c = context_;
    std::string why;
    std::optional<EnteredAddress> entered = EnterAddress(text, c.lang, why);
    if (entered) return entered;
    fail("address not imported: " + LineBreaksToSpaces(why));
    c.view.BringToFront();
    c.prompter.MessageDialog(why, MsgKind::Error, c.lang, mbOK);
    return std::nullopt;
}

std::string Import::downloadRoot() const {
    if (!context_.downloadDir.empty()) return context_.downloadDir;
    return context_.programDir + "results" + kPathSep +
           fs::path(context_.configFileName).filename().string() + kPathSep;
}

bool Import::createImportDir() {
    if (!forcedirectoriesPLUS(importDir_, context_.prompter, context_.lang)) return false;
    openCookieJar();
    return true;
}

void Import::openCookieJar() {
    std::vector<std::string> handed = std::exchange(handedCookies_, {});
    if (!context_.cookies) return;
    auto jar = std::make_shared<CookieJar>();
    std::string why;
    if (!context_.cookieFile.empty() && !jar->AddFile(context_.cookieFile, why)) fail(why);
    jar->Add(handed);
    context_.cookies->Open(importDir_, std::move(jar));
}

void Import::noteReports(const std::string& local, const std::string& title) {
    context_.reports.ReportLines.push_back(ImportReportLine(local, downloadRoot(), title));
    noteStalePages(local);
}

void Import::noteStalePages(const std::string& local) {
    std::vector<std::string>& stale = context_.reports.DeleteFilesList;
    stale.push_back(reportfile(local, downloadRoot()));
    stale.push_back((fs::path(local).parent_path() / "TramelSL.htm").string());
}

void Import::writeShortcut(const std::string& url) {
    try {
        WriteImportShortcut(importDir_, url);
    } catch (const fs::filesystem_error& error) {
        // The download goes on; only the directory's record for later imports is missing.
        fail("Tramel.url not written: " + std::string(error.what()));
    }
}

bool Import::copyStartPage(const std::string& source, const std::string& local,
                           const std::string& shownSource) {
    std::error_code error;
    if (fs::equivalent(source, local, error)) return true;  // the page is already where it belongs
    error.clear();
    fs::copy_file(source, local, fs::copy_options::overwrite_existing, error);
    if (!error) return true;
    fail("start page not copied from " + source + " to " + local + ": " + error.message());
    context_.prompter.MessageDialog(CopyFailedText(shownSource, local, context_.lang), MsgKind::Error,
                                    context_.lang, mbOK);
    return false;
}

bool Import::processStartPage(const std::string& local, const std::string& pageURL) {
    const ImportContext& c = context_;
    std::string failure;
    if (c.follower.LoadLocalAndSaveLocal(local, pageURL, local, c.config.Level, c.view.Boxes(), &failure))
        return true;
    if (!failure.empty()) {
        c.prompter.MessageDialog(failure, MsgKind::Error, c.lang, mbOK);
        return false;
    }
    fail("start page " + local + " not processed: unreadable, or its frame choice was cancelled");
    return false;
}

bool Import::startFromBrowser(const Source& source, const std::string& local) {
    const ImportContext& c = context_;
    const StartEntry entry{source.url, local, "0", {}, source.login};
    if (c.config.LoadFromNet == 1) {
        queueStartEntry(entry);
        c.view.EnableImport();
        return true;
    }
    if (c.browser.BrowserSavePage(local)) {
        processStartPage(local, source.pageURL);
        return true;
    }
    DialogOptions options;
    options.yesCaption = kDirectImportCaption.In(c.lang);
    options.noCaption = kTryAgainCaption.In(c.lang);
    const Bilingual* question = &kSaveFromBrowserFailed;
    for (;;) {
        const int answer = c.prompter.MessageDialog(std::string(question->In(c.lang)), MsgKind::Confirmation,
                                                    c.lang, mbYes | mbNo | mbCancel, options);
        if (answer == mrYes) {
            queueStartEntry(entry);
            c.view.EnableImport();
            return true;
        }
        if (answer != mrNo) return false;
        std::error_code error;
        if (!fs::exists(local, error))
            question = &kSavedFileNotThere;
        else if (processStartPage(local, source.pageURL))
            return true;
        else
            question = &kSavedFileNotReadable;
    }
}

void Import::queueStartEntry(const StartEntry& start) {
    ImportContext& c = context_;
    const StartPageBoxes boxes = c.view.Boxes();
    TLinkEntry entry;
    std::string login = start.login;
    if (login.empty() && boxes.usePassword) login = c.logins.getPassword(start.url);
    entry.address = login + start.url;
    entry.target = start.local;
    entry.overwrite = c.config.Overwrite;
    entry.freshness = start.freshness;
    entry.level = c.config.Level;
    entry.thumbnails = c.config.LoadThumbs;
    entry.linkTable = start.links;
    if (boxes.later)
        c.lists.Defer(std::move(entry), true);
    else
        c.lists.Queue(std::move(entry), true);
    if (c.updatetitle) c.updatetitle();
}

void Import::fail(const std::string& why) {
    if (context_.errormessage) context_.errormessage("import: " + why);
}

}  // namespace tramel
