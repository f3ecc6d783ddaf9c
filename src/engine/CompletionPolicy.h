#pragma once
// What happens to a transfer whose request has ended: finished, completed from the cache, retried
// now, put back, deferred or given up. Pure decision; the scheduler carries it out.
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/Freshness.h"

namespace tramel {

// What has happened to a running record besides its request: the user's buttons, or the transfer found
// nothing to save.
enum class TransferState {
    Running,
    RetryRequested,   // the user asked for a retry
    AbortedToDefer,   // aborted to be loaded in a later run
    FinishedUnsaved,  // unchanged, too small, or skipped by the size check
};

// State pictures of a transfer's list item: the image index in the main window's image list.
enum class StatePicture : int {
    None = 0,  // the picture stays as it is
    Loading = 1,
    NoNewData = 2,  // from the cache, unchanged, empty
    Saved = 3,
    Retried = 4,  // failed and retried or put back
    Page = 5,     // being scanned for links
    GivenUp = 6,  // given up or aborted
};

struct CompletionInput {
    int64_t size = 0;     // bytes received by this request
    int64_t length = -1;  // announced length, -1 when none
    Freshness freshness;
    bool redirected = false;
    TransferState state = TransferState::Running;
    int tries = 0;     // retries made so far
    int tryAgain = 1;  // the "TryAgain" setting
    bool hasCachedCopy = false;
    bool failed = false;      // the document did not arrive whole (an error status, a broken answer...)
    bool busyOrHeld = false;  // connections in use exceed the limit, or the hold flag is set
    std::optional<int64_t> retryAfter;  // seconds a busy server asked to wait
    int64_t retryAfterMax = 300;        // the longest such wait a retry accepts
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
    StatePicture statePicture;
    bool countsFinished;
};

bool IsIncomplete(const CompletionInput& in);
CompletionDecision DecideCompletion(const CompletionInput& in);
// Whether a retry would have to wait longer than it accepts: the transfer is then given up.
bool WaitsTooLong(const CompletionInput& in);

// How long a retry waits before it starts: what a busy server asked for, else `first` doubled with each
// retry already made, at most `longest`. The waiting transfer holds no connection meanwhile.
struct RetryBackoff {
    std::chrono::milliseconds first{1000};
    std::chrono::milliseconds longest{60000};
};
std::chrono::milliseconds RetryWait(int tries, std::optional<int64_t> retryAfter,
                                    const RetryBackoff& backoff);

}  // namespace tramel
