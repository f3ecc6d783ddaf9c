#pragma once
// The step between a page that has arrived and the downloads it causes: the page's links are
// collected, the page is saved rewritten against them, placeholder pages are written for the links
// that are not followed, and every followed link goes back onto the work lists one level deeper.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TDownload.h"
#include "engine/WorkLists.h"
#include "pages/import/FollowQueue.h"
#include "pages/import/PageWork.h"
#include "pages/links/KeepAlive.h"
#include "pages/links/LinkRules.h"
#include "pages/links/LinkTable.h"
#include "platform/FileWriter.h"
#include "platform/Offload.h"

namespace tramel {

class FrameChooser;
class Logins;
struct ReportBookkeeping;
struct TConfiguration;

struct FollowerContext {
    const TConfiguration& config;
    FileWriter& writer;  // saves the pages and placeholders
    WorkLists& lists;
    ReportBookkeeping& reports;
    std::string downloadDir;                                 // with a trailing separator
    char lang = 'e';                                         // of the placeholder pages
    FrameChooser& frames;                                    // the frame of a frameset start page
    Logins& logins;                                          // the login for the links of a start page
    KeepAlive keepAlive{};                                   // during long pages
    std::function<void()> updatetitle{};                     // the counters changed
    std::function<void()> loadlist{};                        // start waiting entries
    std::function<void(const std::string&)> errormessage{};  // failures nobody is shown
    // Where received pages are read and rewritten; none: at once, on the caller's thread.
    Offload* offload = nullptr;
    std::function<void()> pageDone{};  // a received page is done with: its links are queued
    RobotsRefusal robotsRefuse{};      // links robots.txt keeps from the crawler
};

// The main window's boxes that decide how the links of a start page are queued.
struct StartPageBoxes {
    bool usePassword = false;  // ask for a login once and send it to the page's own server
    bool later = false;        // put the links on the deferred list
};

class LinkFollower {
public:
    // Hears whether a document was saved: `failure` is empty when it was, else why not.
    using SaveDone = std::function<void(const std::string& failure)>;

    explicit LinkFollower(FollowerContext context) : context_(std::move(context)) {}

    // The language of the placeholder pages chosen while the program runs.
    void SetLanguage(char lang) { context_.lang = lang; }

    // Processes the start page of an import that already lies on disk at `sourceFile`: the page of
    // `url`, to be saved as `localName` (a directory when it ends with the separator) with `level`
    // link levels below it. False when the file cannot be read, the frame choice was cancelled, or the
    // chosen frame cannot be loaded (an address that is not fetched, a file beside a page read from the
    // disk that cannot be copied): then `failure` (when given) holds the message for the user.
    bool LoadLocalAndSaveLocal(const std::filesystem::path& sourceFile, const std::string& url,
                               std::string localName, int level, const StartPageBoxes& boxes,
                               std::string* failure = nullptr);

    // Processes a document a connection received for `entry`, which came with the link table `table`
    // of its ancestors: saves it under the entry's target, rewritten when it is a page, and queues the
    // page's links. `done` hears whether the document was saved. A page is read and rewritten through
    // the offload: until it is done with (pageDone is told), it counts in PagesInWork.
    void checkfollowinglinks(std::string_view document, const TDownload& entry, LinkTable table,
                             SaveDone done = {});
    // The transfers' form of checkfollowinglinks: the inherited table is the one the entry holds,
    // copied where the page is read, not on the program's thread.
    void TakeReceivedPage(std::string_view document, const TDownload& entry, SaveDone done);
    // Received pages whose links are not queued yet: the run is not over while there are any.
    int PagesInWork() const { return pagesInWork_; }
    // Finishes every page in work now, so that the work lists are whole.
    void FinishPages() { offload().Flush(); }

private:
    // The steps of a received page: read (perhaps elsewhere), led to the first copies, rewritten
    // (perhaps elsewhere), then saved with its links queued.
    void extracted(std::shared_ptr<PageWork> page, FollowSettings settings, SaveDone done);
    void rewritten(PageWork& page, const FollowSettings& settings, SaveDone done);
    void pageFailed(const PageWork& page, const SaveDone& done);
    void pageDone();
    Offload& offload();
    void follow(std::string_view document, const TDownload& entry, SharedLinkTable inherited, SaveDone done);
    PageWork pageWork(std::string_view document, const std::string& url, std::filesystem::path localFile,
                      int level, const std::string& mustContain, bool thumbnails, SharedLinkTable inherited);
    // The levels the page of `entry` saved as `localFile` is read with: more than queued when each
    // address is loaded once per import and a later link wanted its copy followed further.
    int readLevel(const TDownload& entry, const std::filesystem::path& localFile);
    // LeadToFirstCopies when each address is loaded once per import; else no entry is reused.
    std::vector<bool> firstCopies(LinkTable& table, const std::filesystem::path& dir, int level);
    void saveStylesheet(std::string_view css, const TDownload& entry, const std::string& url,
                        const std::filesystem::path& localFile, SaveDone done);
    void queueFrame(std::string frameURL, const std::string& url, const std::string& localName, int level);
    bool takeFrame(const std::string& frameURL, const std::string& url, const std::string& localName,
                   int level, const StartPageBoxes& boxes, std::string* failure);
    // Keeps `diagnostic` for the log and `message` for the user (in `failure`, when given); false.
    bool refuseFrame(const std::string& diagnostic, const std::string& message, std::string* failure);
    // Saves the document `bytes` as `file`; `listed`: the report pages are told of it once it is saved.
    // A failure goes to the diagnostic log, and to `done` with the outcome.
    void save(const std::filesystem::path& file, std::string bytes, bool listed, SaveDone done = {});
    void changed();

    FollowerContext context_;
    InlineOffload inline_;
    int pagesInWork_ = 0;
};

}  // namespace tramel
