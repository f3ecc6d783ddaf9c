#include "pages/import/LinkFollower.h"

#include <optional>
#include <stdexcept>

#include "config/Configuration.h"
#include "engine/LinkEntry.h"
#include "engine/Logins.h"
#include "engine/PageDocument.h"
#include "engine/ReportBookkeeping.h"
#include "engine/UrlNames.h"
#include "engine/text/UrlHtml.h"
#include "pages/import/FirstCopies.h"
#include "pages/import/FollowQueue.h"
#include "pages/import/FrameSelection.h"
#include "pages/import/ImportAddress.h"
#include "pages/import/PageWork.h"
#include "pages/links/LinkExtraction.h"
#include "pages/links/LinkRules.h"
#include "pages/links/PageRewriter.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// A target that names a directory receives the document under the document's own name.
fs::path LocalFileOf(std::string localName, std::string_view url) {
    if (!localName.empty() && localName.back() == kPathSep) localName += FileNameOfURL(url, "document.htm");
    return localName;
}

// An @import chain ends here even where a server makes up a new address for every import: a
// stylesheet queued this many levels below the last page level is saved as it came.
constexpr int kDeepestStylesheetLevel = -6;

// How the links of a document received for `entry`, read with `level` levels below it, are queued.
FollowSettings ChildSettings(const TDownload& entry, int level) {
    FollowSettings settings;
    settings.level = level;
    settings.mustContain = entry.levelExtra;
    settings.overwrite = entry.overwrite;
    // A date stands for the copy this entry had; the children's own copies are compared by size.
    settings.freshness = entry.freshness.LooksDated() ? "1" : entry.freshness.Text();
    settings.thumbnails = entry.thumbnails;
    if (!entry.user.empty() && !entry.password.empty()) {
        std::string prefix = entry.user + ":" + entry.password + "|";
        settings.login = [prefix] { return prefix; };
    }
    return settings;
}

// A frameset reached with no level left is read one level deeper, so that its frames are loaded and
// their pages scanned like the frameset would have been.
int PageLevel(std::string_view document, int level) {
    return level == 0 && IsFrameset(document) ? 1 : level;
}

}  // namespace

bool LinkFollower::LoadLocalAndSaveLocal(const fs::path& sourceFile, const std::string& url,
                                         std::string localName, int level, const StartPageBoxes& boxes,
                                         std::string* failure) {
    const std::optional<std::string> document = ReadWholeFile(sourceFile);
    if (!document) return false;
    if (IsFrameset(*document)) {
        const std::string frame = getFrame(*document, url, context_.frames);
        if (frame == kFrameAborted) return false;
        if (!frame.empty())
            return takeFrame(getFullURL(frame, url), url, localName, PageLevel(*document, level) - 1, boxes,
                             failure);
    }
    const TConfiguration& config = context_.config;
    const int pageLevel = PageLevel(*document, level);
    FollowSettings settings;
    settings.level = pageLevel;
    settings.overwrite = config.Overwrite;
    settings.thumbnails = config.LoadThumbs;
    settings.pageNamesOnly = true;
    settings.later = boxes.later;
    // The start page is read here and now: the import goes on from its links.
    PageWork page = pageWork(*document, url, LocalFileOf(std::move(localName), url), pageLevel, "",
                             config.LoadThumbs, nullptr);
    page.keepAlive = context_.keepAlive;
    page.Extract();
    if (context_.keepAlive) context_.keepAlive();
    const fs::path dir = page.localFile.parent_path();
    settings.reused = firstCopies(page.table, dir, pageLevel);
    page.Rewrite();
    if (!page.failure.empty()) throw std::runtime_error(page.failure);
    save(page.localFile, std::move(page.rewritten), false);
    std::optional<std::string> login;  // asked once per start page, and only when a link needs it
    if (boxes.usePassword)
        settings.login = [this, &login, &url] {
            if (!login) login = context_.logins.getPassword(url);
            return *login;
        };
    QueueLinks(std::move(page.table), url, dir, settings, context_.lists, context_.lang, context_.writer);
    changed();
    if (context_.loadlist) context_.loadlist();
    return true;
}

void LinkFollower::checkfollowinglinks(std::string_view document, const TDownload& entry, LinkTable table,
                                       SaveDone done) {
    follow(document, entry, std::make_shared<const LinkTable>(std::move(table)), std::move(done));
}

void LinkFollower::TakeReceivedPage(std::string_view document, const TDownload& entry, SaveDone done) {
    follow(document, entry, entry.linkTable, std::move(done));
}

void LinkFollower::follow(std::string_view document, const TDownload& entry, SharedLinkTable inherited,
                          SaveDone done) {
    const std::string url = entry.DocumentURL();
    const fs::path localFile = LocalFileOf(entry.target, url);
    if (IsStylesheetName(localFile.string())) {
        if (entry.thumbnails && entry.level >= kDeepestStylesheetLevel)
            return saveStylesheet(document, entry, url, localFile, std::move(done));
        return save(localFile, std::string(document), true, std::move(done));
    }
    if (!IsPageDocument(document, localFile.string()))
        return save(localFile, std::string(document), true, std::move(done));
    const int level = PageLevel(document, readLevel(entry, localFile));
    auto page = std::make_shared<PageWork>(
        pageWork(document, url, localFile, level, entry.levelExtra, entry.thumbnails, std::move(inherited)));
    ++pagesInWork_;
    offload().Run([page] { page->Extract(); },
                  [this, page, settings = ChildSettings(entry, level), done = std::move(done)]() mutable {
                      extracted(std::move(page), std::move(settings), std::move(done));
                  });
}

// Between reading and rewriting, on this thread: the page's links are led to the import's first copies.
void LinkFollower::extracted(std::shared_ptr<PageWork> page, FollowSettings settings, SaveDone done) {
    if (page->failure.empty())
        page->Guard([&] {
            settings.reused = firstCopies(page->table, page->localFile.parent_path(), settings.level);
        });
    if (!page->failure.empty()) return pageFailed(*page, done);
    offload().Run([page] { page->Rewrite(); },
                  [this, page, settings = std::move(settings), done = std::move(done)]() mutable {
                      rewritten(*page, settings, std::move(done));
                  });
}

// The rewritten page is saved and its links are queued.
void LinkFollower::rewritten(PageWork& page, const FollowSettings& settings, SaveDone done) {
    if (!page.failure.empty()) return pageFailed(page, done);
    save(page.localFile, std::move(page.rewritten), true, std::move(done));
    page.Guard([&] {
        QueueLinks(std::move(page.table), page.url, page.localFile.parent_path(), settings, context_.lists,
                   context_.lang, context_.writer);
    });
    if (!page.failure.empty() && context_.errormessage) context_.errormessage(page.failure);
    changed();
    pageDone();
}

void LinkFollower::pageFailed(const PageWork& page, const SaveDone& done) {
    if (context_.errormessage) context_.errormessage(page.failure);
    if (done) done(page.failure);
    pageDone();
}

void LinkFollower::pageDone() {
    --pagesInWork_;
    if (context_.pageDone) context_.pageDone();
}

Offload& LinkFollower::offload() {
    return context_.offload ? *context_.offload : inline_;
}

PageWork LinkFollower::pageWork(std::string_view document, const std::string& url, fs::path localFile,
                                int level, const std::string& mustContain, bool thumbnails,
                                SharedLinkTable inherited) {
    return PageWork{std::string(document),
                    url,
                    std::move(localFile),
                    LinkRulesFor(context_.config, level, mustContain, thumbnails, context_.robotsRefuse),
                    std::move(inherited),
                    context_.config.RemoveScript};
}

// A stylesheet is saved with the files its url()s and @imports name beside it in its own "-img/"
// folder, and leads to them from there.
void LinkFollower::saveStylesheet(std::string_view css, const TDownload& entry, const std::string& url,
                                  const fs::path& localFile, SaveDone done) {
    LinkTable table;
    generateStylesheetLists(css, url, localFile.filename().string(), table);
    FollowSettings settings = ChildSettings(entry, entry.level);
    settings.pageNamesOnly = true;
    settings.reused = firstCopies(table, localFile.parent_path(), entry.level);
    save(localFile, localizeStylesheet(css, table), true, std::move(done));
    QueueLinks(std::move(table), url, localFile.parent_path(), settings, context_.lists, context_.lang,
               context_.writer);
    changed();
}

int LinkFollower::readLevel(const TDownload& entry, const fs::path& localFile) {
    if (!context_.config.LoadOnce) return entry.level;
    return context_.lists.copies.Read(localFile.string(), entry.URL, entry.level);
}

std::vector<bool> LinkFollower::firstCopies(LinkTable& table, const fs::path& dir, int level) {
    if (!context_.config.LoadOnce) return {};
    return LeadToFirstCopies(table, dir, level, context_.lists.copies);
}

// The chosen frame of a frameset start page takes the frameset's place. A file beside a frameset read from
// the disk is copied and processed there (a "file:" address is not fetched); any other frame is queued. A
// frame that cannot be loaded is refused with its reason.
bool LinkFollower::takeFrame(const std::string& frameURL, const std::string& url,
                             const std::string& localName, int level, const StartPageBoxes& boxes,
                             std::string* failure) {
    std::string why;
    const std::optional<EnteredAddress> frame = EnterAddress(frameURL, context_.lang, why);
    if (!frame) return refuseFrame("chosen frame not loaded: " + LineBreaksToSpaces(why), why, failure);
    if (!IsLocalFrame(url, frame->url)) {
        queueFrame(frame->login + frame->url, url, localName, level);
        return true;
    }
    const fs::path target = LocalFileOf(localName, frame->url);
    std::string diagnostic;
    const std::string message = CopyLocalFrame(frame->url, target, context_.lang, diagnostic);
    if (!message.empty()) return refuseFrame(diagnostic, message, failure);
    return LoadLocalAndSaveLocal(target, frame->url, target.string(), level, boxes, failure);
}

bool LinkFollower::refuseFrame(const std::string& diagnostic, const std::string& message,
                               std::string* failure) {
    if (context_.errormessage) context_.errormessage(diagnostic);
    if (failure) *failure = message;
    return false;
}

// A chosen frame on the net takes the frameset's place: its document is saved under
// the start page's name and its links are followed from there.
void LinkFollower::queueFrame(std::string frameURL, const std::string& url, const std::string& localName,
                              int level) {
    TLinkEntry entry;
    entry.address = std::move(frameURL);
    entry.referer = url;
    entry.target = localName;
    entry.overwrite = context_.config.Overwrite;
    entry.freshness = "0";
    entry.level = level;
    entry.thumbnails = context_.config.LoadThumbs;
    context_.lists.Queue(std::move(entry), true);
    changed();
    if (context_.loadlist) context_.loadlist();
}

void LinkFollower::save(const fs::path& file, std::string bytes, bool listed, SaveDone done) {
    context_.writer.Write(file, std::move(bytes), [this, file, listed, done](const WriteOutcome& outcome) {
        // The run goes on with the other pages; a failure is kept for the diagnostic log.
        std::string failure =
            outcome.failure.empty() ? "" : "page not saved: " + file.string() + ": " + outcome.failure;
        try {
            if (failure.empty() && listed)
                NoteSavedFile(context_.reports, file.string(), context_.downloadDir);
        } catch (const std::exception& error) {
            failure = "page saved, not noted for the reports: " + file.string() + ": " + error.what();
        }
        if (!failure.empty() && context_.errormessage) context_.errormessage(failure);
        if (done) done(outcome.failure.empty() ? std::string() : failure);
    });
}

void LinkFollower::changed() {
    if (context_.updatetitle) context_.updatetitle();
}

}  // namespace tramel
