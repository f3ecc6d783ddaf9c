#pragma once
// What happens to a transfer whose request has ended: finished, completed from the cache, retried
// now, put back, deferred or given up. Pure decision; the scheduler carries it out.
#include <cstdint>
#include <string_view>

namespace tramel {

// Transfer states of a running record.
enum TransferState : int { kRunning = 0, kRetryRequested = 1, kAbortedToDefer = 2, kFinishedUnsaved = 3 };

// State pictures of a transfer's list item.
enum StatePicture : int {
    kPicLoading = 1,
    kPicNoNewData = 2,
    kPicSaved = 3,
    kPicRetried = 4,
    kPicPage = 5,
    kPicGivenUp = 6
};

struct CompletionInput {
    int64_t size = 0;     // bytes received by this request
    int64_t length = -1;  // announced length, -1 when none
    std::string_view freshness;
    bool redirected = false;
    int state = kRunning;
    int tries = 0;     // retries made so far
    int tryAgain = 1;  // the "TryAgain" setting
    bool hasCachedCopy = false;
    bool failed = false;      // the server answered with an error status (400 and above)
    bool busyOrHeld = false;  // connections in use exceed the limit, or the hold flag is set
};

enum class Completion {
    Redirected,      // replaced by its redirect: neither retried nor counted
    RestartNow,      // started again at once in a new slot
    BackToListe,     // put back at the end of the work list
    BackToTodolist,  // deferred to a later run
    GivenUp,
    FromCache,
    Unchanged,        // finished without saving (not modified, too small, skipped)
    Finished,         // complete
    FinishedAborted,  // complete although aborted to be deferred
    Left,             // incomplete, neither retried nor given up: nothing more happens
};

struct CompletionDecision {
    Completion action;
    int statePicture;  // 0: none
    bool countsFinished;
};

bool IsIncomplete(const CompletionInput& in);
CompletionDecision DecideCompletion(const CompletionInput& in);

}  // namespace tramel
