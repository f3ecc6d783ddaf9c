#include "engine/HttpTransfer.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "config/Configuration.h"
#include "engine/Cache.h"
#include "engine/Diagnostics.h"
#include "engine/HttpRequestPlan.h"
#include "engine/LocalFiles.h"
#include "engine/LocalNames.h"
#include "engine/NetLimits.h"
#include "engine/PageDocument.h"
#include "engine/RedirectRules.h"
#include "engine/ReportBookkeeping.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"
#include "platform/net/BackgroundSaver.h"
#include "platform/net/CookieJars.h"
#include "platform/net/HttpClient.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kSmallGifLimit = 5119;  // "avoid gifs < 5kB": announced sizes up to this are skipped
constexpr int64_t kSmallGifSaved = 5121;  // received GIFs shorter than this are dropped

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool fileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Only a server that says it is busy (429, 503) is asked how long to wait.
std::optional<int64_t> retryAfterOf(const HttpResult& result) {
    bool busy = result.statusCode == 429 || result.statusCode == 503;
    return busy ? result.retryAfter : std::nullopt;
}

// An answer that a retry of the same request gets again: the address is missing or gone, refused, or
// not understood, or a login is asked for and the request had none to give.
bool answerCannotChange(int status, bool loginSent) {
    switch (status) {
        case 401:
            return !loginSent;
        case 400:
        case 403:
        case 404:
        case 405:
        case 410:
        case 414:
        case 501:
            return true;
        default:
            return false;
    }
}

// A login of the entry, or one written into the address.
bool sentLogin(const HttpRequest& request) {
    return !request.user.empty() || !SplitURL(request.url).user.empty();
}

// A file that cannot be written stays so on a retry: the transfer is given up with the reason.
void markUnwritable(TransferOutcome& outcome, std::string reason) {
    outcome.failed = outcome.hopeless = true;
    outcome.reason = std::move(reason);
}

// The folder of `path` could not be made (the user was told): nothing can be saved there.
TransferOutcome folderNotMade(TransferOutcome outcome, const std::string& path, const std::string& failure) {
    markUnwritable(outcome, "cannot create " + directoryOf(path) + ": " + failure);
    return outcome;
}

}  // namespace

HttpTransfer::HttpTransfer(TransferContext& context, TransferEvents events)
    : context_(context), events_(std::move(events)) {}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::endGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        // The slot must still be freed: the transfer ends as a failure with what went wrong.
        TransferOutcome outcome;
        outcome.failed = true;
        outcome.reason = std::string("reqdone ") + error.what();
        finish(std::move(outcome));
    }
}

void HttpTransfer::Abort() {
    // A document already handed to the saver is saved whole; the transfer ends once it is on disk.
    if (client_) client_->Abort();
}

bool HttpTransfer::AbortToDefer() {
    if (!client_ || !client_->Busy()) return false;
    // A resume the server refused is not fetched whole now: the next run asks again.
    refetchWhole_ = false;
    client_->Abort();
    try {
        keepArrivedPart();
    } catch (const fs::filesystem_error& error) {
        events_.diagnostic(std::string("partial file not kept: ") + error.what());
    }
    // Anything not kept as the partial file is not saved as a broken piece either: the entry fetches
    // the document again, and a piece would only take its name.
    client_->TakeBody();
    return true;
}

// Only a plain answer counts: a whole document (200) to a request for all of it, or the range (206) a
// resume asked for; never a body decoded from a compressed one, whose bytes map to no range.
bool HttpTransfer::arrivedBytesAreTheDocuments() const {
    const TDownload& record = *record_;
    if (replaced_ || unsaved_ || !redirectRefusal_.empty() || record.fromEnd) return false;
    if (client_->Request().method != HttpMethod::Get || client_->Encoded()) return false;
    const int status = client_->StatusCode();
    if (record.resume) return status == 206 && client_->ContentRangeStart() == record.saved;
    return status == 200 && record.saved == 0 && record.remaining == 0;
}

// The part of the document that arrived becomes the partial file, and the record the entry of the rest.
void HttpTransfer::keepArrivedPart() {
    TDownload& record = *record_;
    const int64_t received = client_->Received();
    if (received <= 0 || !arrivedBytesAreTheDocuments()) return;
    const int64_t total = record.resume ? record.saved + record.remaining : client_->Announced();
    // Without a length the rest cannot be asked for; a complete body is not a part.
    if (record.saved + received >= total) return;
    const std::string path = record.resume ? partialFile() : freeName(partialFile());
    std::string home = record.target.back() == '/' ? record.target : directoryOf(record.target);
    if (!IsInsideDirectory(path, home)) return;
    if (record.resume) {
        if (sizeOfFile(path) != record.saved) return;
        client_->Body().AppendTo(path);
    } else {
        fs::create_directories(directoryOf(path));
        client_->TakeBody()->MoveTo(path);
    }
    record.target = path;
    record.resume = true;
    record.saved = sizeOfFile(path);
    record.remaining = total - record.saved;
}

std::string HttpTransfer::freeName(const std::string& path) const {
    if (record_->overwrite) return path;
    // A document still on its way to the disk has its name already.
    return SaveNameOfDocument(record_->target, DocumentNameOfUrl(path), false, std::time(nullptr),
                              [this](const std::string& name) { return context_.saver.Holds(name); });
}

void HttpTransfer::Start(TDownload& record) {
    if (!client_) client_ = std::make_unique<HttpClient>(context_.multi);
    record_ = &record;
    redirectRefusal_.clear();
    replaced_ = refetchWhole_ = unsaved_ = false;
    fromEnd_.reset();
    // Only a partial file that is exactly what the entry says can be continued; anything else would
    // leave a hole or a doubled piece in a file counted as complete.
    if (record.resume && sizeOfFile(partialFile()) != record.saved) fetchWhole();
    if (record.remaining != 0 && record.fromEnd)
        startRangeFromEnd();
    else
        startRequest();
}

HttpRequest HttpTransfer::requestFor() const {
    HttpRequest request = PlanHttpRequest(*record_, context_.config, fromEnd_);
    request.spillDir = directoryOf(record_->target);
    request.caFile = context_.caFile;
    if (context_.cookies) request.cookies = context_.cookies->JarFor(record_->target);
    return request;
}

void HttpTransfer::startRequest() {
    client_->onHeaders = [this](int64_t announced) {
        if (record_->resume) checkResumeAnswer();
        if (record_->freshness.ChecksSize() && !refetchWhole_) checkHeaderForSize(announced);
    };
    client_->onData = [this](int64_t received) { events_.progress(received, client_->Announced()); };
    client_->onLocationChange = [this](const std::string& location) { LocChange(location); };
    client_->onDone = [this](const HttpResult& result) { endGuarded([&] { reqdone(result); }); };
    client_->Start(requestFor());
}

// A range counted from the end needs the document's length first: a HEAD request, then the GET.
void HttpTransfer::startRangeFromEnd() {
    // Asked the way the GET will be (proxy, referer, login), for the whole document's length.
    HttpRequest head = requestFor();
    head.method = HttpMethod::Head;
    head.postData.clear();
    head.range.reset();
    head.ifModifiedSince.reset();
    client_->onHeaders = nullptr;
    client_->onData = nullptr;
    client_->onLocationChange = nullptr;
    client_->onDone = [this](const HttpResult& result) {
        const TDownload& record = *record_;
        // Aborted ("&save", cancel) or failed: the transfer ends here, no GET follows.
        if (!result.completed) {
            TransferOutcome outcome;
            outcome.failed = true;
            outcome.reason = result.reason + " " + LoggedAddress(record.requestURL);
            return finish(std::move(outcome));
        }
        if (result.announced > 0) {
            int64_t x =
                std::max<int64_t>(0, result.announced - std::abs(record.saved) - std::abs(record.remaining));
            int64_t y = x + record.remaining;
            fromEnd_ = ByteSpan{std::min(x, y), std::max(x, y) - std::min(x, y)};
        } else {
            // Without the length no byte counts from the end: the whole document is fetched.
            fetchWhole();
        }
        startRequest();
    };
    client_->Start(std::move(head));
}

std::string HttpTransfer::partialFile() const {
    return SaveNameOfDocument(record_->target, DocumentNameOfUrl(record_->requestURL), true);
}

void HttpTransfer::fetchWhole() {
    record_->resume = false;
    record_->saved = record_->remaining = 0;
    fromEnd_.reset();
}

// A resumed transfer appends only to the range it asked for. A whole document (200) replaces the
// partial file; any other answer (a range starting elsewhere, a refused range) is not appended: the
// partial file goes and the document is fetched whole. A compressed range is none of the document's.
void HttpTransfer::checkResumeAnswer() {
    TDownload& record = *record_;
    const int status = client_->StatusCode();
    if (status == 200) return fetchWhole();
    const int64_t begin = fromEnd_ ? fromEnd_->begin : record.saved;
    if (status == 206 && !client_->Encoded() && client_->ContentRangeStart() == begin) return;
    if (status != 206 && status != 416) return;  // redirects and errors take their own ways
    events_.diagnostic("resume refused by the server (" + std::to_string(status) +
                       "), fetching whole: " + record.requestURL);
    refetchWhole_ = true;
    client_->Abort();
}

std::string HttpTransfer::newestCopy() const {
    std::string path = SaveNameOfDocument(record_->target, DocumentNameOfUrl(record_->requestURL), true);
    if (!record_->overwrite)
        while (fileExists(NextNumberedName(path))) path = NextNumberedName(path);
    return path;
}

bool HttpTransfer::unchangedOnDisk(const std::string& copy, int64_t length) const {
    return context_.config.CheckModified && length >= 0 && sizeOfFile(copy) == length;
}

void HttpTransfer::checkHeaderForSize(int64_t announced) {
    events_.headersArrived();
    const std::string path = newestCopy();
    const TConfiguration& config = context_.config;
    bool unchanged = unchangedOnDisk(path, announced);
    bool smallGif = !config.LittleGIFs && announced >= 0 && announced <= kSmallGifLimit &&
                    path.substr(path.rfind('/') + 1).find(".gif") != std::string::npos;
    if (unchanged || smallGif) {
        unsaved_ = true;
        client_->Abort();
    }
}

void HttpTransfer::LocChange(const std::string& location) {
    TDownload& record = *record_;
    RedirectHop hop = NextRedirectHop(record.redirectChain, location);
    if (hop.refusal.empty()) {
        replaced_ = record.redirected = true;
        events_.redirect(hop.url, hop.merged);
    } else {
        redirectRefusal_ = hop.refusal;
    }
    client_->Abort();
}

void HttpTransfer::reqdone(const HttpResult& result) {
    TDownload& record = *record_;
    if (std::exchange(refetchWhole_, false)) {
        std::error_code error;
        fs::remove(partialFile(), error);
        fetchWhole();
        return startRequest();
    }
    const std::string address = LoggedAddress(record.requestURL);
    TransferOutcome outcome;
    outcome.length = result.announced;
    if (!redirectRefusal_.empty()) {
        outcome.failed = outcome.hopeless = true;
        outcome.reason = redirectRefusal_;
        return finish(std::move(outcome));
    }
    if (result.statusCode >= 400) {
        outcome.failed = true;
        outcome.reason = std::to_string(result.statusCode) + " " + result.reason + " " + address;
        outcome.retryAfter = retryAfterOf(result);
        outcome.hopeless = answerCannotChange(result.statusCode, sentLogin(client_->Request()));
        client_->TakeBody();
        return finish(std::move(outcome));
    }
    int64_t size = client_->Received();
    outcome.size = size;
    if (replaced_) return finish(std::move(outcome));
    // libcurl knows whether the answer arrived whole, whatever the lengths say. A skip at the headers
    // ends the request on purpose.
    if (!result.completed && !unsaved_) {
        outcome.failed = true;
        outcome.reason = result.reason + " " + address;
        // Past the size limit, or no room to store it: a retry meets the same, and nothing is kept.
        outcome.hopeless = result.tooLarge || result.unstorable;
        if (outcome.hopeless) return finish(std::move(outcome));
    }

    std::string path = SaveNameOfDocument(record.target, result.documentName, true);
    if (!record.compareFile.empty() && size > 0 && !outcome.failed) {
        std::optional<std::string> existing = ReadWholeFile(record.compareFile);
        if (existing && StreamsEqual(client_->Body().ReadAll(), *existing, true)) {
            client_->TakeBody();
            unsaved_ = true;
            return finish(std::move(outcome));
        }
    }
    // Skipped at the headers: whatever arrived before the abort took effect is not the document.
    if (unsaved_) return finish(std::move(outcome));
    // An encoded answer tells its (decoded) length only once it arrived whole: its size check is now.
    if (record.freshness.ChecksSize() && client_->Announced() < 0 && !outcome.failed &&
        unchangedOnDisk(newestCopy(), result.announced)) {
        unsaved_ = true;
        return finish(std::move(outcome));
    }
    // What arrived of a broken answer is kept only for "SaveBroken", to be completed later.
    bool keepable = !outcome.failed || context_.config.SaveBroken;
    if ((size > 0 || record.state == TransferState::RetryRequested) && keepable)
        return saveReceived(std::move(outcome), size, result.announced, path);
    finish(std::move(outcome));
}

void HttpTransfer::saveReceived(TransferOutcome outcome, int64_t size, int64_t length, std::string path) {
    TDownload& record = *record_;
    const TConfiguration& config = context_.config;
    // A resumed file is completed under its own name, not a new numbered one.
    if (!record.resume) path = freeName(path);
    std::string home = record.target.back() == '/' ? record.target : directoryOf(record.target);
    if (!IsInsideDirectory(path, home)) {
        outcome.failed = outcome.hopeless = true;
        outcome.reason = "refused to save outside " + home + ": " + path;
        return finish(std::move(outcome));
    }
    record.target = path;
    bool keep = size == length || (size < length && config.SaveBroken && !unsaved_) || length == -1;
    if (!keep) return finish(std::move(outcome));
    SpooledBuffer& body = client_->Body();
    if (size == length && !record.resume && config.Cache && !outcome.failed)
        context_.cache.Store(record.requestURL,
                             ShortDateText(std::time(nullptr)) + " " + ShortTimeText(std::time(nullptr)),
                             [&body](const fs::path& file) {
                                 try {
                                     body.WriteTo(file);
                                     return true;
                                 } catch (const fs::filesystem_error&) {
                                     return false;
                                 }
                             });
    bool page = IsPageDocument(body.Head(kPageSniffBytes), path);
    // A broken page is not followed (it is completed later), nor one too large to process.
    bool followable = !outcome.failed && body.Size() <= PageLimit(config);
    if (!config.LittleGIFs && path.find(".gif") != std::string::npos) {
        if (size >= kSmallGifSaved) return savedatei(length, path, std::move(outcome), Listing::Unlisted);
        unsaved_ = true;
    } else if (!page || !followable) {
        if (page && !outcome.failed)
            events_.diagnostic("page of " + std::to_string(body.Size()) +
                               " bytes is over the page limit of " + std::to_string(PageLimit(config)) +
                               ": saved, links not followed " + LoggedAddress(record.requestURL));
        return savedatei(length, path, std::move(outcome), Listing::Listed);
    } else {
        // A page whose folder cannot be made is not followed: the user is told before its links are queued.
        std::string failure;
        if (!forcedirectoriesPLUS(directoryOf(path), context_.prompter, context_.lang, &failure))
            return finish(folderNotMade(std::move(outcome), path, failure));
        outcome.isPage = true;
        outcome.pageBytes = body.TakeAll();
    }
    saved(std::move(outcome), path);
}

void HttpTransfer::savedatei(int64_t length, const std::string& path, TransferOutcome outcome,
                             Listing listing) {
    TDownload& record = *record_;
    SpooledBuffer& body = client_->Body();
    if (!record.resume && body.Size() > 0) {
        // The slot stays taken until the file is in place: to the rest of the program the transfer
        // simply lasts as long as its saving.
        const auto received = static_cast<int64_t>(body.Size());
        context_.saver.Save(
            client_->TakeBody(), path,
            [=, this, outcome = std::move(outcome)](const WriteOutcome& result) mutable {
                endGuarded(
                    [&] { savedInBackground(result, received, length, path, std::move(outcome), listing); });
            });
        return;
    }
    int64_t total = record.saved + record.remaining;
    try {
        if (record.resume) {
            // The file was checked at the start; one changed meanwhile is not patched blindly.
            if (sizeOfFile(path) != record.saved) {
                outcome.failed = true;
                outcome.reason = "the partial file changed meanwhile: " + path;
                return saved(std::move(outcome), path);
            }
            if (body.Size() > 0) body.AppendTo(path);
            record.saved = sizeOfFile(path);
            record.remaining = total - record.saved;
        } else {
            countSaved(0, length);
        }
    } catch (const fs::filesystem_error& error) {
        markUnwritable(outcome, "cannot save " + path + ": " + error.code().message());
        return saved(std::move(outcome), path);
    }
    written(std::move(outcome), path, listing);
}

void HttpTransfer::savedInBackground(const WriteOutcome& result, int64_t received, int64_t length,
                                     const std::string& path, TransferOutcome outcome, Listing listing) {
    if (result.folderFailed) {
        TellDirectoryNotCreated(directoryOf(path), context_.prompter, context_.lang);
        return finish(folderNotMade(std::move(outcome), path, result.failure));
    }
    if (!result.failure.empty()) {
        markUnwritable(outcome, "cannot save " + path + ": " + result.failure);
        return saved(std::move(outcome), path);
    }
    countSaved(received, length);
    written(std::move(outcome), path, listing);
}

void HttpTransfer::countSaved(int64_t received, int64_t length) {
    record_->saved = received;
    // Without an announced length nothing is known to be missing.
    record_->remaining = length < 0 ? 0 : length - received;
}

void HttpTransfer::written(TransferOutcome outcome, const std::string& path, Listing listing) {
    record_->resume = record_->remaining != 0;
    if (listing == Listing::Listed) NoteSavedFile(context_.reports, path, context_.downloadDir);
    saved(std::move(outcome), path);
}

void HttpTransfer::saved(TransferOutcome outcome, const std::string& path) {
    if (context_.config.ShowDir) events_.savedIn(directoryOf(path));
    finish(std::move(outcome));
}

void HttpTransfer::finish(TransferOutcome outcome) {
    outcome.finishedUnsaved = unsaved_;
    client_->TakeBody();
    events_.done(std::move(outcome));
}

}  // namespace tramel
