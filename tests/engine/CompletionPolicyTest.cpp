/*
 * Pins down the decisions made at the end of a transfer, using plain values and no server. The
 * table test hands one CompletionInput per row to DecideCompletion and compares the action, the
 * state picture and whether the transfer counts as finished. Rows start from input(), and with()
 * changes a few fields where a special circumstance matters, so a row shows what tips the
 * decision. The other tests check how long RetryWait waits before a retry and which transfers
 * IsIncomplete takes as cut short.
 */
#include "engine/CompletionPolicy.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

// The three expected values are independent of each other: a transfer aborted after all its bytes
// came shows the GivenUp picture and still counts as finished.
struct Case {
    const char* name;
    CompletionInput in;
    Completion action;
    StatePicture picture;
    bool finished;
};

// A length of -1 means that none was announced. The freshness "0" holds no date, so an empty
// result from here is not mistaken for a "not modified" answer.
CompletionInput input(int64_t size, int64_t length, int tries, int tryAgain) {
    CompletionInput in;
    in.size = size;
    in.length = length;
    in.tries = tries;
    in.tryAgain = tryAgain;
    in.freshness = Freshness("0");
    return in;
}

// Takes the input by value, so the change touches a copy private to the row. The auto parameter
// makes this a template, which lets every row pass its own lambda.
CompletionInput with(CompletionInput in, auto change) {
    change(in);
    return in;
}

TEST(CompletionPolicy, Table) {
    // The tries are those already spent, compared with the retries allowed: 50 of 100 bytes with
    // tries 1 of 2 restarts, with 2 of 2 it is given up. The state can overrule the count, as in
    // the user retry at 9 tries of 1.
    const Case cases[] = {
        {"complete", input(100, 100, 0, 1), Completion::Finished, StatePicture::Saved, true},
        {"no length announced", input(100, -1, 0, 1), Completion::Finished, StatePicture::Saved, true},
        {"cut, first attempt, one retry allowed", input(50, 100, 0, 1), Completion::RestartNow,
         StatePicture::Retried, false},
        {"cut, TryAgain 0: single attempt", input(50, 100, 0, 0), Completion::GivenUp, StatePicture::GivenUp,
         false},
        {"cut, retries used up", input(50, 100, 2, 2), Completion::GivenUp, StatePicture::GivenUp, false},
        {"cut, second retry of two", input(50, 100, 1, 2), Completion::RestartNow, StatePicture::Retried,
         false},
        {"nothing at all", input(0, -1, 0, 1), Completion::RestartNow, StatePicture::Retried, false},
        {"nothing though length announced, retries left", input(0, 10, 0, 1), Completion::Left,
         StatePicture::None, false},
        {"nothing though length announced, none left", input(0, 10, 1, 1), Completion::GivenUp,
         StatePicture::GivenUp, false},
        {"busy: back to the work list", with(input(50, 100, 0, 1), [](auto& in) { in.busyOrHeld = true; }),
         Completion::BackToListe, StatePicture::Retried, false},
        {"aborted to defer",
         with(input(50, 100, 5, 1), [](auto& in) { in.state = TransferState::AbortedToDefer; }),
         Completion::BackToTodolist, StatePicture::Retried, false},
        {"aborted after it had all",
         with(input(100, 100, 0, 1), [](auto& in) { in.state = TransferState::AbortedToDefer; }),
         Completion::FinishedAborted, StatePicture::GivenUp, true},
        {"user retry always",
         with(input(100, 200, 9, 1), [](auto& in) { in.state = TransferState::RetryRequested; }),
         Completion::RestartNow, StatePicture::Retried, false},
        {"skipped at the headers",
         with(input(0, 100, 0, 0), [](auto& in) { in.state = TransferState::FinishedUnsaved; }),
         Completion::Unchanged, StatePicture::NoNewData, true},
        {"not modified, cached copy",
         with(input(0, -1, 0, 1),
              [](auto& in) {
                  // Zero bytes without a length restart in the "nothing at all" row; the date in
                  // the freshness is what turns the same input into a finished one. The cached
                  // copy then selects FromCache instead of Finished.
                  in.freshness = Freshness("12/14/26 10:00:00");
                  in.hasCachedCopy = true;
              }),
         Completion::FromCache, StatePicture::NoNewData, true},
        {"not modified, no copy",
         with(input(0, -1, 0, 1), [](auto& in) { in.freshness = Freshness("12/14/26"); }),
         Completion::Finished, StatePicture::NoNewData, true},
        {"error status retried", with(input(300, 300, 0, 1), [](auto& in) { in.failed = true; }),
         Completion::RestartNow, StatePicture::Retried, false},
        {"error status given up, cache ignored",
         with(input(300, 300, 1, 1),
              [](auto& in) {
                  // All 300 bytes came, so the failed flag alone keeps this from being finished,
                  // and with 1 of 1 tries spent no restart is left.
                  in.failed = true;
                  in.hasCachedCopy = true;
              }),
         Completion::GivenUp, StatePicture::GivenUp, false},
        {"redirected", with(input(0, -1, 0, 1), [](auto& in) { in.redirected = true; }),
         Completion::Redirected, StatePicture::None, false},
        {"broken answer retried though its length was never announced",
         with(input(400, -1, 0, 1), [](auto& in) { in.failed = true; }), Completion::RestartNow,
         StatePicture::Retried, false},
        {"broken answer with a cached copy is retried, not taken from the cache",
         with(input(0, -1, 0, 1),
              [](auto& in) {
                  // Here a try is left, so the failure leads to a restart although a cached copy
                  // is at hand.
                  in.failed = true;
                  in.hasCachedCopy = true;
              }),
         Completion::RestartNow, StatePicture::Retried, false},
        {"busy server asks for a wait within the limit",
         with(input(0, -1, 0, 1),
              [](auto& in) {
                  in.failed = true;
                  // 300 is the longest wait still accepted, and the next row shows 301 refused.
                  in.retryAfter = 300;
              }),
         Completion::RestartNow, StatePicture::Retried, false},
        {"busy server asks for a wait over the limit",
         with(input(0, -1, 0, 1),
              [](auto& in) {
                  in.failed = true;
                  // Given up although 0 of 1 tries are spent: a wait over the limit outweighs the
                  // retry that is left.
                  in.retryAfter = 301;
              }),
         Completion::GivenUp, StatePicture::GivenUp, false},
        {"a user retry does not ask the server",
         with(input(0, -1, 0, 1),
              [](auto& in) {
                  in.failed = true;
                  // Far over the limit, so the restart can only come from the RetryRequested state
                  // below.
                  in.retryAfter = 9999;
                  in.state = TransferState::RetryRequested;
              }),
         Completion::RestartNow, StatePicture::Retried, false},
    };
    for (const Case& c : cases) {
        CompletionDecision d = DecideCompletion(c.in);
        EXPECT_EQ(d.action, c.action) << c.name;
        EXPECT_EQ(d.statePicture, c.picture) << c.name;
        EXPECT_EQ(d.countsFinished, c.finished) << c.name;
    }
}

// Without a wish of the server the wait is 2 to the power of tries in seconds: 5 tries give 32,
// and 6 would give 64 but are held at 60. At 40 tries the cap must still hold, so the doubling may
// not overflow. A wait named by the server replaces the computed one, even above the cap (120).
TEST(CompletionPolicy, RetriesWaitLongerEachTimeOrAsTheServerAsked) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    const RetryBackoff backoff;  // the program's: 1 s doubling up to 60 s
    struct Case {
        int tries;
        // Empty and 0 differ: with 3 tries an empty value would mean 8 seconds, while 0 means no
        // wait.
        std::optional<int64_t> retryAfter;
        milliseconds wait;
    } cases[] = {
        {0, std::nullopt, seconds(1)},  {1, std::nullopt, seconds(2)},
        {2, std::nullopt, seconds(4)},  {5, std::nullopt, seconds(32)},
        {6, std::nullopt, seconds(60)}, {40, std::nullopt, seconds(60)},
        {0, 120, seconds(120)},         {3, 0, seconds(0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RetryWait(c.tries, c.retryAfter, backoff), c.wait)
            << c.tries << " " << c.retryAfter.value_or(-1);
}

// An announced length is compared with the size, so 99 of 100 is incomplete. With nothing received
// and a length of 0 the freshness decides: only a date makes the empty result complete, and the
// bare "1" does not count as one.
TEST(CompletionPolicy, Incompleteness) {
    EXPECT_TRUE(IsIncomplete(input(99, 100, 0, 1)));
    EXPECT_FALSE(IsIncomplete(input(100, 100, 0, 1)));
    EXPECT_TRUE(IsIncomplete(input(0, 0, 0, 1)));
    CompletionInput dated = input(0, 0, 0, 1);
    dated.freshness = Freshness("1");
    EXPECT_TRUE(IsIncomplete(dated));
    dated.freshness = Freshness("01.01.26");
    EXPECT_FALSE(IsIncomplete(dated));
}

}  // namespace
}  // namespace tramel
