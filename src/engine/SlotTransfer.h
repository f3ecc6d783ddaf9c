#pragma once
// The transfer of one slot, whatever its protocol: the scheduler starts and aborts it and hears of its
// progress, its redirects and its end. HTTP is built in; other protocols plug in through a factory.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/TDownload.h"

namespace tramel {

// What a transfer's end means for the completion policy.
struct TransferOutcome {
    int64_t size = 0;     // bytes received (0 for a failed answer)
    int64_t length = -1;  // announced length, -1 when none
    // The document did not arrive whole: an error status, a broken or cut answer, a stall, a cancel.
    bool failed = false;
    bool hopeless = false;  // never retried (a redirect loop, a file that cannot be written)
    // Nothing new to save: unchanged on disk, too small, or skipped by the size check at the headers.
    bool finishedUnsaved = false;
    std::string reason;                 // for the diagnostic log
    std::optional<int64_t> retryAfter;  // seconds the server asked to wait before a retry
    bool isPage = false;                // the content is an HTML page for the link follower
    std::string pageBytes;
};

struct TransferEvents {
    std::function<void()> headersArrived;  // the time estimate restarts here
    std::function<void(int64_t received, int64_t announced)> progress;
    std::function<void(const std::string& text)> status;  // a text in place of the progress
    // Start a transfer for `url` taking over this one; `merged`: the query was merged.
    std::function<void(const std::string& url, bool merged)> redirect;
    std::function<void(TransferOutcome)> done;
    std::function<void(const std::string& dir)> savedIn;
    std::function<void(const std::string& text)> diagnostic;
};

class SlotTransfer {
public:
    virtual ~SlotTransfer() = default;
    // Starts the request of `record` (which outlives it); `record.requestURL` is the bare address.
    virtual void Start(TDownload& record) = 0;
    virtual void Abort() = 0;
    // Aborts to put the transfer off to a later run. What arrived may be kept as the partial file, the
    // record then saying so (resume, saved, remaining) for its put-back entry to ask only for the rest.
    // False when nothing was stopped: the document is complete and on its way to the disk, and the
    // transfer ends on its own.
    virtual bool AbortToDefer() {
        Abort();
        return true;
    }
};

using SlotTransferFactory = std::function<std::unique_ptr<SlotTransfer>(TransferEvents events)>;

}  // namespace tramel
