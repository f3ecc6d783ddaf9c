/*
 * Checks the texts shown for a running download against fixed strings. The first tests cover the
 * single formatters: the bar, the clock, the short size and the size with separators. The later
 * ones cover HttpProgressTexts, which joins such pieces into a bar, a size and a time left from
 * the bytes received, the length, the bytes resumed from and the elapsed milliseconds.
 */
#include "engine/DisplayFormat.h"

#include <gtest/gtest.h>

namespace tramel {
namespace {

// The percentage is rounded to tens, so 4 fills nothing and 5 fills a step. A step is two dots
// when open and three bars when filled: 40 from 20 gives 4 dots, 6 bars and 12 dots. A bar that
// starts at 0 has one more stroke in front.
TEST(DisplayFormat, Balken) {
    struct Case {
        int percent, start;
        const char* bar;
    } cases[] = {
        {0, 0, "|...................."},
        {4, 0, "|...................."},
        {5, 0, "||||.................."},
        {50, 0, "||||||||||||||||.........."},
        {100, 0, "|||||||||||||||||||||||||||||||"},
        {100, 30, "......|||||||||||||||||||||"},
        {40, 20, "....||||||............"},
    };
    for (const auto& c : cases) EXPECT_EQ(balken(c.percent, c.start), c.bar) << c.percent << "/" << c.start;
}

// The hour part appears from 3600 on, and the minutes are then padded: 3725 is 1 hour, 2 minutes
// and 5 seconds, "1:02:05". Negative means unknown.
TEST(DisplayFormat, SecondsToHourString) {
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {{-1, "-:--"},   {0, "0:00"},       {5, "0:05"},       {59, "0:59"},       {75, "1:15"},
                 {600, "10:00"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {36610, "10:10:10"}};
    for (const auto& c : cases) EXPECT_EQ(secondsToHourString(c.seconds), c.text) << c.seconds;
}

// A unit starts just above its limit, so 1000 stays as it is and 1001 becomes "1K". Digits are
// cut, not rounded: 1599 gives "1.5K". K keeps one decimal and M two, without trailing zeros.
TEST(DisplayFormat, ShortInttostr) {
    struct Case {
        int64_t n;
        const char* text;
    } cases[] = {{-1, "-1"},         {0, "0"},           {999, "999"},         {1000, "1000"},
                 {1001, "1K"},       {1500, "1.5K"},     {1599, "1.5K"},       {2000, "2K"},
                 {999999, "999.9K"}, {1000000, "1000K"}, {1000001, "1M"},      {1234567, "1.23M"},
                 {1500000, "1.5M"},  {1010000, "1.01M"}, {5000000000, "5000M"}};
    for (const auto& c : cases) EXPECT_EQ(shortInttostr(c.n), c.text) << c.n;
}

// At most two separators are set, so from a thousand million on the leading group grows to four
// digits.
TEST(DisplayFormat, IntToMemorySize) {
    struct Case {
        int64_t n;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1.000"},
                 {123456, "123.456"},
                 {1234567, "1.234.567"},
                 {999999999, "999.999.999"},
                 {1234567890, "1234.567.890"}};
    for (const auto& c : cases) EXPECT_EQ(IntToMemorySize(c.n), c.text) << c.n;
}

TEST(DisplayFormat, ProgressWithoutAnnouncedLength) {
    ProgressTexts t = HttpProgressTexts(1500, -1, 0, 2000);
    EXPECT_EQ(t.bar, "1.5K");
    EXPECT_EQ(t.sizes, "1.5K");
    EXPECT_EQ(t.timeLeft, "-:--s");
}

TEST(DisplayFormat, ProgressWithLength) {
    // 2 seconds for a quarter: six more seconds to go.
    ProgressTexts t = HttpProgressTexts(2500, 10000, 0, 2000);
    EXPECT_EQ(t.bar, balken(25, 0) + " (25)");
    EXPECT_EQ(t.sizes, "2.5K / 10K");
    EXPECT_EQ(t.timeLeft, "0:06s");
}

TEST(DisplayFormat, ProgressWhileResuming) {
    ProgressTexts t = HttpProgressTexts(1000, 2000, 1000, 0);
    EXPECT_EQ(t.bar, balken(66, 0) + " (66)");
    EXPECT_EQ(t.sizes, "2K / 3K");
}

// An empty optional tells the caller to leave the shown text alone. A length of 0 still counts as
// announced, hence "0 / 0" with both sides.
TEST(DisplayFormat, NothingReceivedLeavesTimeUnchanged) {
    ProgressTexts t = HttpProgressTexts(0, 0, 0, 100);
    EXPECT_FALSE(t.bar.has_value());
    EXPECT_FALSE(t.timeLeft.has_value());
    EXPECT_EQ(t.sizes, "0 / 0");
}

}  // namespace
}  // namespace tramel
