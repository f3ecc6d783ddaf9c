#include "engine/CompletionPolicy.h"

#include <algorithm>

namespace tramel {
namespace {

bool dateConditionSent(std::string_view freshness) {
    return freshness.size() >= 2;
}

// Nothing received although something was expected, or a copy or condition makes a retry useless.
bool retryIsUseless(const CompletionInput& in) {
    if (in.failed) return false;
    return in.size == 0 && (in.length >= 1 || in.hasCachedCopy || dateConditionSent(in.freshness));
}

bool isRetried(const CompletionInput& in) {
    if (in.state == kRetryRequested) return true;
    // Aborted to be deferred: always kept for a later run, so nothing the user was promised is lost.
    if (in.state == kAbortedToDefer) return true;
    return !retryIsUseless(in) && in.tries < in.tryAgain && in.state != kFinishedUnsaved;
}

Completion retryPath(const CompletionInput& in) {
    if (in.state == kAbortedToDefer) return Completion::BackToTodolist;
    if (in.busyOrHeld) return Completion::BackToListe;
    return Completion::RestartNow;
}

}  // namespace

bool IsIncomplete(const CompletionInput& in) {
    if (in.failed) return true;
    return in.size < in.length || (in.size == 0 && in.length < 1 && !dateConditionSent(in.freshness));
}

bool WaitsTooLong(const CompletionInput& in) {
    return in.state == kRunning && in.retryAfter && *in.retryAfter > in.retryAfterMax;
}

CompletionDecision DecideCompletion(const CompletionInput& in) {
    if (in.redirected) return {Completion::Redirected, 0, false};
    bool incomplete = IsIncomplete(in);
    if (incomplete && in.state != kFinishedUnsaved) {
        if (isRetried(in) && !WaitsTooLong(in)) return {retryPath(in), kPicRetried, false};
        if (in.failed || in.tries >= in.tryAgain) return {Completion::GivenUp, kPicGivenUp, false};
    }
    if (in.size == 0 && in.hasCachedCopy) return {Completion::FromCache, kPicNoNewData, true};
    if (in.state == kFinishedUnsaved) return {Completion::Unchanged, kPicNoNewData, true};
    if (in.state == kAbortedToDefer) return {Completion::FinishedAborted, kPicGivenUp, true};
    if (!incomplete) return {Completion::Finished, in.size > 0 ? kPicSaved : kPicNoNewData, true};
    return {Completion::Left, 0, false};
}

std::chrono::milliseconds RetryWait(int tries, std::optional<int64_t> retryAfter,
                                    const RetryBackoff& backoff) {
    if (retryAfter) return std::chrono::seconds(std::max<int64_t>(*retryAfter, 0));
    std::chrono::milliseconds wait = backoff.first;
    for (int i = 0; i < tries && wait < backoff.longest; ++i) wait *= 2;
    return std::min(wait, backoff.longest);
}

}  // namespace tramel
