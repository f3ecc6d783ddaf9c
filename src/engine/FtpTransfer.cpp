/*
 * Runs one FTP transfer from the event loop. Start plans the request and checks the target,
 * attempt hands it to the client, and FtpReqDone stores the file, begins a rest before a retry or
 * reports a failure. Bytes arrive in a partial file beside the document and are moved or converted
 * when the request ends. The record, the plan and the partial path are kept across retries.
 * Outcomes that arise without a client result are delivered by a zero timer, so done does not fire
 * inside Start or Abort.
 */
#include "engine/FtpTransfer.h"

#include <charconv>
#include <system_error>

#include "config/Configuration.h"
#include "engine/FtpListing.h"
#include "engine/LocalFiles.h"
#include "engine/LocalNames.h"
#include "engine/NetLimits.h"
#include "engine/text/UrlHtml.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

constexpr int kFtpPort = 21;
constexpr int kRestTickMs = 1000;

int PortOr(std::string_view text, int fallback) {
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text has to be a number in range: "21x" stops early and "70000" is too large, so
    // both give the fallback.
    bool valid = error == std::errc() && end == text.data() + text.size() && port > 0 && port <= 65535;
    return valid ? port : fallback;
}

std::string FirstWord(const std::string& text) {
    return text.substr(0, text.find(' '));
}

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // The slash is kept, so "a/b.txt" gives "a/"; a path without one gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void RemoveQuietly(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
}

}  // namespace

FtpPlan PlanFtpRequest(const TDownload& record, const TConfiguration& config, const FtpSettings& settings) {
    FtpPlan plan;
    FtpRequest& request = plan.request;
    UrlParts url = SplitURL(UnescapeURL(record.requestURL));
    // User and password are taken as a pair: an entry with only a user does not borrow the
    // password of the URL.
    bool entryLogin = !record.user.empty() || !record.password.empty();
    request.user = entryLogin ? record.user : url.user;
    request.password = entryLogin ? record.password : url.password;
    if (request.user.empty()) request.user = "anonymous";
    if (request.password.empty()) request.password = settings.anonymousPassword;

    std::string server = url.host + (url.port.empty() ? "" : ":" + url.port);
    request.host = url.host;
    request.port = PortOr(url.port, kFtpPort);
    if (config.Proxies && !config.FTPProxy.empty()) {
        // The proxy logs in to the server named after the "@" of the user name.
        request.user += "@" + server;
        // The connection goes to the proxy, so host and port from the URL are replaced. The
        // default user has to be filled in before this, giving for example "anonymous@host:2121".
        request.host = config.FTPProxy;
        request.port = PortOr(config.FTPProxyPort, kFtpPort);
    }

    std::string fileName = FileNameOfURL(url.path, "document.htm");
    // Only a trailing slash asks for a listing: "/pub/" is listed, "/pub" is received as a file.
    bool listing = !url.path.empty() && url.path.back() == '/';
    request.action = listing ? FtpAction::List : FtpAction::Receive;
    request.directory = DirectoryOf(url.path);
    if (!listing) request.fileName = fileName;
    request.localFile = SaveNameOfDocument(record.target, fileName, true);
    plan.address = "ftp://" + server + url.path;
    return plan;
}

fs::path PartialFileOf(const fs::path& local) {
    // "dir/a.zip" gives "dir/.a.zip.part"; staying in the same directory lets the finished file be
    // put in place by a rename.
    return local.parent_path() / std::string(".").append(local.filename().string()).append(".part");
}

FtpTransfer::FtpTransfer(TransferContext& context, TransferEvents events, FtpSettings settings)
    : context_(context), events_(std::move(events)), settings_(std::move(settings)) {
    rest_.callOnTimeout([this] { onRestTick(); });
    later_.setSingleShot(true);
    later_.callOnTimeout([this] { finish(std::move(pending_)); });
}

FtpTransfer::~FtpTransfer() = default;

bool FtpTransfer::Busy() const {
    // Covers the rest before a retry and a done event still to be delivered, when the client
    // itself has nothing to do.
    return resting_ || later_.isActive() || (client_ && client_->Busy());
}

void FtpTransfer::Start(TDownload& record) {
    if (!client_) client_ = std::make_unique<FtpClient>(context_.multi);
    record_ = &record;
    resting_ = false;
    plan_ = PlanFtpRequest(record, context_.config, settings_);
    const fs::path& local = plan_.request.localFile;
    std::string home = record.target.ends_with('/') ? record.target : DirectoryOf(record.target);
    // Part of the local path comes from the URL, so it has to stay inside the target's directory.
    // This is checked before directories are created, so a refused path creates none.
    if (!IsInsideDirectory(local, home))
        return finishLater(Failure("refused to save outside " + home + ": " + local.string()));
    std::string failure;
    if (!forcedirectoriesPLUS(local.parent_path().string(), context_.prompter, context_.lang, &failure))
        return finishLater(Failure("cannot create " + local.parent_path().string() + ": " + failure));
    attempt();
}

void FtpTransfer::attempt() {
    partial_ = PartialFileOf(plan_.request.localFile);
    // The copy gets the partial path while plan_ keeps the document's path, which Stored and the
    // next attempt need.
    FtpRequest request = plan_.request;
    request.localFile = partial_;
    // A listing becomes a page held whole in memory: it is bounded like one.
    request.limits =
        request.action == FtpAction::List ? ListingLimits(context_.config) : DocumentLimits(context_.config);
    client_->onProgress = [this](int64_t received) {
        // A size of 0 is passed on as -1, meaning unknown.
        int64_t size = client_->ServerSize();
        events_.progress(received, size > 0 ? size : -1);
    };
    client_->onDone = [this](const FtpResult& result) { FtpReqDone(result); };
    events_.headersArrived();
    client_->Start(std::move(request));
}

void FtpTransfer::FtpReqDone(const FtpResult& result) {
    TDownload& record = *record_;
    if (result.completed) return finish(Stored(result));
    std::string reason = result.message + " " + plan_.address;
    // `tries` is raised when the rest ends, so with FTPTryAgain 2 the first two refusals are
    // retried and the third one fails.
    if (FirstWord(result.message) == "500" && record.tries < context_.config.FTPTryAgain) {
        RemoveQuietly(partial_);
        events_.diagnostic(reason + " (retry " + std::to_string(record.tries + 1) + ")");
        return rest();
    }
    keepOrDrop(result);
    finish(Failure(reason));
}

// The received file (or the page of the received listing) takes the document's place.
TransferOutcome FtpTransfer::Stored(const FtpResult& result) {
    const fs::path& local = plan_.request.localFile;
    std::error_code error;
    if (plan_.request.action == FtpAction::List) {
        // The plain false is turned into an error code so that listings and files share the
        // failure path below.
        if (!ftplistToHTML(partial_, local)) error = std::make_error_code(std::errc::io_error);
        RemoveQuietly(partial_);
    } else {
        fs::rename(partial_, local, error);
    }
    if (error) {
        RemoveQuietly(partial_);
        return Failure("cannot store " + local.string() + ": " + error.message());
    }
    // Set only after the document is in place, so a failure leaves the record's target unchanged.
    record_->target = local.string();
    TransferOutcome outcome;
    // For a listing this counts the bytes received, not the size of the page made from them.
    outcome.size = outcome.length = result.received;
    return outcome;
}

// A broken-off file stays as far as it came only when "SaveBroken" asks for it; a listing never does.
void FtpTransfer::keepOrDrop(const FtpResult& result) {
    bool keep =
        context_.config.SaveBroken && result.received > 0 && plan_.request.action == FtpAction::Receive;
    std::error_code error;
    if (keep) fs::rename(partial_, plan_.request.localFile, error);
    // A partial file that could not be renamed is removed as well.
    if (!keep || error) RemoveQuietly(partial_);
}

// Rests "FTPRestTime" seconds, showing the seconds rested, then tries again in this slot.
void FtpTransfer::rest() {
    resting_ = true;
    rested_ = 0;
    int seconds = context_.config.FTPRestTime;
    if (seconds > 0) events_.status("0");
    // Without a rest time the timer fires on the next pass of the event loop, so the retry does
    // not start inside the client's done callback.
    rest_.start(seconds > 0 ? kRestTickMs : 0);
}

void FtpTransfer::onRestTick() {
    // With a rest time of 3 the display goes from "0" to "1" and "2", and the third tick starts
    // the attempt.
    if (++rested_ < context_.config.FTPRestTime) return events_.status(std::to_string(rested_));
    rest_.stop();
    resting_ = false;
    ++record_->tries;
    events_.status(context_.lang == 'g' ? "verbinden.." : "connecting..");
    attempt();
}

void FtpTransfer::Abort() {
    // During a rest no request is running that could report its end, so the aborted outcome has to
    // be made here.
    if (resting_) {
        rest_.stop();
        resting_ = false;
        finishLater(Failure(std::string(kAbortedReason) + " " + plan_.address));
    } else if (client_) {
        client_->Abort();
    }
}

TransferOutcome FtpTransfer::Failure(std::string reason) {
    TransferOutcome outcome;
    outcome.failed = true;
    outcome.reason = std::move(reason);
    return outcome;
}

void FtpTransfer::finishLater(TransferOutcome outcome) {
    pending_ = std::move(outcome);
    later_.start(0);
}

void FtpTransfer::finish(TransferOutcome outcome) {
    events_.done(std::move(outcome));
}

}  // namespace tramel
