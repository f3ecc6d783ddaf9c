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

#include "engine/HttpRequestPlan.h"
#include "engine/SlotTransfer.h"

namespace tramel {

class CurlMulti;
class Cache;
class Prompter;
struct TConfiguration;
struct ReportBookkeeping;

struct TransferContext {
    CurlMulti& multi;
    const TConfiguration& config;
    Cache& cache;
    ReportBookkeeping& reports;
    Prompter& prompter;
    char lang;
    std::string downloadDir;  // with a trailing separator
    std::string caFile{};     // certificates trusted instead of the system's (see HttpRequest)
};

class HttpTransfer : public SlotTransfer {
public:
    HttpTransfer(TransferContext& context, TransferEvents events);
    ~HttpTransfer();

    void Start(TDownload& record) override;
    void Abort() override;

private:
    HttpRequest requestFor() const;  // the request of the record as it stands
    void startRequest();
    void startRangeFromEnd();
    std::string partialFile() const;
    void fetchWhole();
    void checkResumeAnswer();
    std::string newestCopy() const;  // the newest existing local copy of the document
    bool unchangedOnDisk(const std::string& copy, int64_t length) const;  // by "CheckModified"
    void checkHeaderForSize(int64_t announced);
    void LocChange(const std::string& location);
    void reqdone(const HttpResult& result);
    bool savedatei(int64_t length, const std::string& path, TransferOutcome& outcome);
    void saveReceived(TransferOutcome& outcome, int64_t size, int64_t length, std::string path);
    void finish(TransferOutcome outcome);

    TransferContext& context_;
    TransferEvents events_;
    std::unique_ptr<HttpClient> client_;
    TDownload* record_ = nullptr;
    std::string redirectRefusal_;      // why the location of a redirect is not followed
    bool replaced_ = false;            // a redirect's follow-up took over: nothing of this answer is kept
    bool refetchWhole_ = false;        // the answer to a resume did not fit: the document comes again whole
    bool unsaved_ = false;             // nothing new to save: skipped, unchanged or too small
    std::optional<ByteSpan> fromEnd_;  // the range a HEAD request found
};

}  // namespace tramel
