/*
 * Checks, with a clock moved by hand, that AtMostEvery skips calls until the interval has passed
 * since it was made or since its last pass ended.
 */
#include "pages/links/KeepAlive.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

using namespace std::chrono_literals;

struct FakeClock {
    std::chrono::steady_clock::time_point at{};
    // The reader captures this, so the clock must outlive the KeepAlive built with it.
    KeepAliveClock Reader() {
        return [this] { return at; };
    }
};

TEST(KeepAliveTest, WorkRunsOnlyOnceItsIntervalHasPassed) {
    FakeClock clock;
    int passes = 0;
    KeepAlive keepAlive = AtMostEvery(
        20ms, [&] { ++passes; }, clock.Reader());
    struct Step {
        std::chrono::milliseconds advance;
        int passesAfter;
    };
    // From when it is made, then from the end of each pass.
    for (Step step : {Step{0ms, 0}, Step{19ms, 0}, Step{1ms, 1}, Step{0ms, 1}, Step{10ms, 1}, Step{10ms, 2},
                      Step{100ms, 3}, Step{0ms, 3}}) {
        // The steps add up: after 19 ms nothing runs, 1 ms more makes 20 and brings the first
        // pass.
        clock.at += step.advance;
        keepAlive();
        EXPECT_EQ(passes, step.passesAfter) << "at " << clock.at.time_since_epoch().count();
    }
}

TEST(KeepAliveTest, ALongPassStillLeavesThePageItsInterval) {
    FakeClock clock;
    int passes = 0;
    KeepAlive keepAlive = AtMostEvery(
        20ms,
        [&] {
            ++passes;
            clock.at += 50ms;  // the pass itself takes longer than the interval
        },
        clock.Reader());
    clock.at += 20ms;
    keepAlive();
    keepAlive();
    // The pass ended at 70 ms, so the second call finds no time gone; counted from its start at 20
    // ms, it would have run again.
    EXPECT_EQ(passes, 1);
    clock.at += 20ms;
    keepAlive();
    EXPECT_EQ(passes, 2);
}

}  // namespace
}  // namespace tramel
