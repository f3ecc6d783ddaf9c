#include "platform/net/ReceiveBudget.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

using namespace std::chrono_literals;
using Clock = ReceiveBudget::Clock;

// Pieces of `piece` bytes offered every millisecond for `span` under `rate`: the bytes let through.
std::int64_t Through(ReceiveBudget& budget, std::int64_t rate, std::size_t piece, Clock::time_point& now,
                     std::chrono::milliseconds span) {
    std::int64_t passed = 0;
    for (auto end = now + span; now < end; now += 1ms)
        if (budget.Take(piece, rate, now)) passed += static_cast<std::int64_t>(piece);
    return passed;
}

TEST(ReceiveBudget, LetsThroughTheRateOnAverageWhateverThePieceSize) {
    struct Case {
        std::int64_t rate;
        std::size_t piece;
    };
    for (const Case& c :
         {Case{500 * 1024, 16 * 1024}, Case{10 * 1024, 16 * 1024}, Case{100000, 100}, Case{1000, 3}}) {
        ReceiveBudget budget;
        Clock::time_point now = Clock::now();
        const std::int64_t passed = Through(budget, c.rate, c.piece, now, 10s);
        // Ten seconds' worth, give or take the first fill and one overdrawn piece.
        EXPECT_GE(passed, c.rate * 10 - static_cast<std::int64_t>(c.piece)) << c.rate << " " << c.piece;
        EXPECT_LE(passed, c.rate * 10 + c.rate / 10 + static_cast<std::int64_t>(c.piece))
            << c.rate << " " << c.piece;
    }
}

TEST(ReceiveBudget, NoLimitLetsEverythingThrough) {
    ReceiveBudget budget;
    const Clock::time_point now = Clock::now();
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(budget.Take(1 << 20, 0, now));
    EXPECT_TRUE(budget.Open(-5, now));
}

// A quiet while does not save up for a burst past the limit, and a new rate holds from the next piece.
TEST(ReceiveBudget, NeitherAQuietWhileNorANewRateLetsABurstThrough) {
    ReceiveBudget budget;
    Clock::time_point now = Clock::now();
    Through(budget, 1000, 100, now, 1s);
    now += 60s;
    EXPECT_LE(Through(budget, 1000, 100, now, 1s), 1000 + 100 + 100);
    EXPECT_GE(Through(budget, 100000, 100, now, 1s), 90000);
    EXPECT_LE(Through(budget, 2000, 100, now, 1s), 2000 + 200 + 100);
}

}  // namespace
}  // namespace tramel
