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

class BackgroundSaver;
class CurlMulti;
class Cache;
class Prompter;
class CookieJars;
struct TConfiguration;
struct WriteOutcome;
struct ReportBookkeeping;

struct TransferContext {
    CurlMulti& multi;
    BackgroundSaver& saver;  // where received documents are written
    const TConfiguration& config;
    Cache& cache;
    ReportBookkeeping& reports;
    Prompter& prompter;
    char lang;
    std::string downloadDir;              // with a trailing separator
    std::string caFile{};                 // certificates trusted instead of the system's (see HttpRequest)
    const CookieJars* cookies = nullptr;  // the running imports' cookies; none sent or kept without
};

class HttpTransfer : public SlotTransfer {
public:
    HttpTransfer(TransferContext& context, TransferEvents events);
    ~HttpTransfer();

    void Start(TDownload& record) override;
    void Abort() override;
    bool AbortToDefer() override;

private:
    HttpRequest requestFor() const;  // the request of the record as it stands
    void startRequest();
    void startRangeFromEnd();
    std::string partialFile() const;
    // `path`, unless the record overwrites, moved on to the first numbered name that is free (on disk
    // and among the documents still on their way there).
    std::string freeName(const std::string& path) const;
    // The bytes received are exactly the document's from where the request began.
    bool arrivedBytesAreTheDocuments() const;
    void keepArrivedPart();
    void fetchWhole();
    void checkResumeAnswer();
    std::string newestCopy() const;  // the newest existing local copy of the document
    bool unchangedOnDisk(const std::string& copy, int64_t length) const;  // by "CheckModified"
    void checkHeaderForSize(int64_t announced);
    void LocChange(const std::string& location);
    // Runs `work`, which ends the transfer; an exception ends it as a failure instead.
    void endGuarded(const std::function<void()>& work);
    void reqdone(const HttpResult& result);
    // These end the transfer, at once or once the document is saved.
    enum class Listing { Listed, Unlisted };  // whether the report pages are told of the saved file
    void saveReceived(TransferOutcome outcome, int64_t size, int64_t length, std::string path);
    void savedatei(int64_t length, const std::string& path, TransferOutcome outcome, Listing listing);
    void savedInBackground(const WriteOutcome& result, int64_t received, int64_t length,
                           const std::string& path, TransferOutcome outcome, Listing listing);
    void written(TransferOutcome outcome, const std::string& path, Listing listing);
    void saved(TransferOutcome outcome, const std::string& path);
    void finish(TransferOutcome outcome);
    // The record of a document saved whole from `received` bytes, of which `length` were announced.
    void countSaved(int64_t received, int64_t length);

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
