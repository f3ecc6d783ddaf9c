#pragma once
// How a download starts: the user hands over one address (the page the browser shows, a local file, a
// dropped link or placeholder page, an old download to check again); the import chooses its directory,
// records it in "import.log" and the pending report lines, marks the directory with "Tramel.url", and
// saves the start page or queues it at the head of the work lists.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pages/import/ImportAddress.h"
#include "pages/links/LinkTable.h"

namespace tramel {

class BrowserPages;
class CookieJars;
class ImportView;
class LinkFollower;
class Logins;
class Prompter;
class ShownFolders;
struct ReportBookkeeping;
struct TConfiguration;
struct TProgramSettings;
class WorkLists;

struct ImportContext {
    const TConfiguration& config;
    const TProgramSettings& program;  // the browser setting
    WorkLists& lists;
    ReportBookkeeping& reports;
    Prompter& prompter;
    ImportView& view;
    BrowserPages& browser;
    ShownFolders& folders;
    LinkFollower& follower;  // processes start pages that lie on disk
    Logins& logins;          // the login in front of a start entry under "use password"
    char lang = 'e';
    std::string downloadDir;                                 // with a trailing separator; may be empty
    std::string programDir;                                  // with a trailing separator
    std::string configFileName;                              // the open configuration file
    std::function<void()> loadlist{};                        // start waiting entries
    std::function<void()> updatetitle{};                     // the counters changed
    std::function<void(const std::string&)> errormessage{};  // failures nobody is shown
    // Where each import's cookie jar is kept for its transfers; no cookies are kept without it.
    CookieJars* cookies = nullptr;
    std::string cookieFile{};  // a Netscape cookies.txt every import starts with; none when empty
    // No browser tells a page to import: the user is asked for an address instead, which he imports
    // himself. Unset, the import says that it found no address.
    std::function<void()> askForAddress{};
};

class Import {
public:
    explicit Import(ImportContext context) : context_(std::move(context)) {}

    // The Import command: the page the browser shows, or a local file (always for the "Import from
    // file" command, `fromFileCommand`). Lifts the hold so that loading may start.
    void getallClick(bool fromFileCommand);
    void newIMPORT(bool fromFileCommand);

    // A dropped link (`logIt` true; `file` empty or the dropped shortcut file), a dragged placeholder
    // page, or the check of an old download (`file` the picked marker file, `logIt` false). True when
    // the import went on: its start page was copied or queued.
    bool newdragdropdivideClick(std::string url, std::string title, std::string file, bool logIt);

    // The duplicate question for `url` and its log line for `dir`; true when the import may go on.
    bool checkAndSaveImport(const std::string& url, const std::string& dir);

    // The directory of the most recent import, with a trailing separator.
    const std::string& ImportDir() const { return importDir_; }
    // Where the most recent import keeps its start page (it may not have arrived yet); empty before
    // the first import.
    const std::string& StartPage() const { return startPage_; }
    // The download directory was changed in the configuration window: later imports go below `dir`.
    void SetDownloadDir(std::string dir) { context_.downloadDir = std::move(dir); }
    // Cookies (lines of a Netscape cookies.txt) the next import starts with besides the cookie file's:
    // those the browser handed over with its page. Held in memory for that import only.
    void SetHandedCookies(std::vector<std::string> lines) { handedCookies_ = std::move(lines); }

private:
    struct Source;
    struct StartEntry {
        std::string url, local, freshness;
        SharedLinkTable links;  // of the placeholder page the import continues, else none
        std::string login;      // the login prefix the address came with; else asked under "use password"
    };

    std::string downloadRoot() const;
    // The new import's cookie jar, shared by its transfers: the cookie file's cookies and those handed
    // over for it.
    void openCookieJar();
    // `text` as the import takes it; nothing, after telling the user why, when it cannot be imported.
    std::optional<EnteredAddress> enterAddress(std::string_view text);
    bool fromBrowser(Source& source);
    bool fromFile(Source& source);
    bool createImportDir();
    void noteReports(const std::string& local, const std::string& title);
    void noteStalePages(const std::string& local);
    void writeShortcut(const std::string& url);
    bool copyStartPage(const std::string& source, const std::string& local, const std::string& shownSource);
    bool processStartPage(const std::string& local, const std::string& pageURL);
    bool startFromBrowser(const Source& source, const std::string& local);
    void queueStartEntry(const StartEntry& start);
    // Whether a dropped page is to be checked again in place: asks unless it is a placeholder page;
    // nothing when the user cancelled.
    std::optional<bool> verifyDropped(const std::string& file, const std::string& title, bool& asked);
    std::vector<std::string> earlierImports(const std::filesystem::path& log, const std::string& url);
    // The duplicate question about the directories `found` of earlier imports of the address.
    int askDuplicate(const std::vector<std::string>& found);
    // "open directories": every directory of `foundImportDirs` that still exists.
    void VerzOeffnen(const std::vector<std::string>& foundImportDirs);
    void fail(const std::string& why);

    ImportContext context_;
    std::string importDir_;
    std::string startPage_;
    std::vector<std::string> handedCookies_;
};

}  // namespace tramel
