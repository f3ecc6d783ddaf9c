#pragma once
// One slot's HTTP transfer: configures the client from the transfer record (login, condition, size
// check, proxy, byte range, POST), reacts to headers and redirects, and when the request has ended
// saves the document, stores it in the cache or keeps an HTML page for the link follower.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/TDownload.h"

namespace tramel {

class CurlMulti;
class HttpClient;
class Cache;
class Prompter;
struct TConfiguration;
struct ReportBookkeeping;

// What a transfer's end means for the completion policy.
struct TransferOutcome {
    int64_t size = 0;       // bytes received (0 for a failed answer)
    int64_t length = -1;    // announced length, -1 when none
    bool failed = false;    // an error answer (status 400 and above): nothing of it is kept
    bool hopeless = false;  // a redirect loop: never retried
    std::string reason;     // for the diagnostic log
    bool isPage = false;    // the content is an HTML page for the link follower
    std::string pageBytes;
};

struct TransferContext {
    CurlMulti& multi;
    const TConfiguration& config;
    Cache& cache;
    ReportBookkeeping& reports;
    Prompter& prompter;
    char lang;
    std::string downloadDir;  // with a trailing separator
};

class HttpTransfer {
public:
    struct Events {
        std::function<void()> headersArrived;  // the estimate restarts at the headers of a size check
        std::function<void(int64_t received, int64_t announced)> progress;
        // Start a transfer for `url`; `merged`: the query was merged, the follow-up counts for the link.
        std::function<void(const std::string& url, bool merged)> redirect;
        std::function<void(TransferOutcome)> done;
        std::function<void(const std::string& dir)> savedIn;
        std::function<void(const std::string& text)> diagnostic;
    };

    HttpTransfer(TransferContext& context, Events events);
    ~HttpTransfer();

    // Starts the request of `record` (which must outlive it); `record.requestURL` is the bare address.
    void Start(TDownload& record);
    void Abort();
    bool Busy() const;

private:
    void startRequest();
    void startRangeFromEnd();
    void checkHeaderForSize(int64_t announced);
    void LocChange(const std::string& location);
    void reqdone(int statusCode, const std::string& reason, int64_t length, const std::string& documentName);
    bool savedatei(int64_t length, const std::string& path);
    void saveReceived(TransferOutcome& outcome, int64_t size, int64_t length, std::string path);
    void finish(TransferOutcome outcome);

    TransferContext& context_;
    Events events_;
    std::unique_ptr<HttpClient> client_;
    TDownload* record_ = nullptr;
    bool redirectLoop_ = false;
    bool replaced_ = false;  // a redirect's follow-up took over: nothing of this answer is kept
    std::optional<int64_t> fromEndBegin_, fromEndCount_;  // the range a HEAD request found
};

}  // namespace tramel
