/*
 * Decides what becomes of an ended request by testing cases in a fixed order, where the first
 * match wins. Redirects come first, then retrying or giving up an incomplete transfer, then the
 * ways to count as finished; what remains is left alone. Everything is computed from the input,
 * with no state kept between calls.
 */
#include "engine/CompletionPolicy.h"

#include <algorithm>

namespace tramel {
namespace {

// Nothing received although something was expected, or a copy or condition makes a retry useless.
bool retryIsUseless(const CompletionInput& in) {
    if (in.failed) return false;
    return in.size == 0 && (in.length >= 1 || in.hasCachedCopy || in.freshness.LooksDated());
}

bool isRetried(const CompletionInput& in) {
    if (in.state == TransferState::RetryRequested) return true;
    // Aborted to be deferred: always kept for a later run, so nothing the user was promised is lost.
    if (in.state == TransferState::AbortedToDefer) return true;
    // `tries` counts retries already made: with tryAgain 1, a transfer is retried at 0 and no
    // longer at 1.
    return !retryIsUseless(in) && in.tries < in.tryAgain && in.state != TransferState::FinishedUnsaved;
}

Completion retryPath(const CompletionInput& in) {
    // Deferral is tested before the connection limit, so a deferred transfer never returns to the
    // current work list.
    if (in.state == TransferState::AbortedToDefer) return Completion::BackToTodolist;
    if (in.busyOrHeld) return Completion::BackToListe;
    return Completion::RestartNow;
}

}  // namespace

bool IsIncomplete(const CompletionInput& in) {
    if (in.failed) return true;
    // Without an announced length (-1), 500 received bytes count as complete, but zero bytes are
    // incomplete unless the freshness looks dated.
    return in.size < in.length || (in.size == 0 && in.length < 1 && !in.freshness.LooksDated());
}

bool WaitsTooLong(const CompletionInput& in) {
    // The limit itself is accepted: with a maximum of 300, a wait of 300 passes and 301 does not.
    // A retry the user asked for is not held back by it.
    return in.state == TransferState::Running && in.retryAfter && *in.retryAfter > in.retryAfterMax;
}

CompletionDecision DecideCompletion(const CompletionInput& in) {
    if (in.redirected) return {Completion::Redirected, StatePicture::None, false};
    bool incomplete = IsIncomplete(in);
    if (incomplete && in.state != TransferState::FinishedUnsaved) {
        if (isRetried(in) && !WaitsTooLong(in)) return {retryPath(in), StatePicture::Retried, false};
        // An incomplete transfer can pass both tests: 0 of 1200 bytes, not failed, tries left and
        // a cached copy makes a retry useless, and the next test completes it from the cache.
        if (in.failed || in.tries >= in.tryAgain) return {Completion::GivenUp, StatePicture::GivenUp, false};
    }
    if (in.size == 0 && in.hasCachedCopy) return {Completion::FromCache, StatePicture::NoNewData, true};
    if (in.state == TransferState::FinishedUnsaved)
        return {Completion::Unchanged, StatePicture::NoNewData, true};
    // Only a complete transfer gets here in this state, since an incomplete one was put back
    // above.
    if (in.state == TransferState::AbortedToDefer)
        return {Completion::FinishedAborted, StatePicture::GivenUp, true};
    if (!incomplete)
        return {Completion::Finished, in.size > 0 ? StatePicture::Saved : StatePicture::NoNewData, true};
    return {Completion::Left, StatePicture::None, false};
}

std::chrono::milliseconds RetryWait(int tries, std::optional<int64_t> retryAfter,
                                    const RetryBackoff& backoff) {
    if (retryAfter) return std::chrono::seconds(std::max<int64_t>(*retryAfter, 0));
    std::chrono::milliseconds wait = backoff.first;
    // Stops doubling once the longest wait is reached, so a large `tries` can't overflow. With the
    // defaults, 0, 1 and 5 tries wait 1, 2 and 32 seconds; 6 would give 64 and is cut to 60.
    for (int i = 0; i < tries && wait < backoff.longest; ++i) wait *= 2;
    return std::min(wait, backoff.longest);
}

}  // namespace tramel
