/*
 * Checks the conversions between points in time, day numbers and short texts, and the offset of
 * the local zone. The fixture pins the zone, and a helper builds the expected times through the
 * same C library calendar, so results don't depend on where the tests run. Day numbers count local
 * calendar days, with 30 December 1899 as day 0.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

namespace tramel {
namespace {

std::time_t LocalTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value makes mktime work out itself whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// In the POSIX form of TZ the sign is reversed: "XST-12" lies twelve hours ahead of UTC. The C
// library takes up the changed variable at tzset.
class ClockTest : public ::testing::Test {
protected:
    // A fixed zone far from UTC shows that day numbers follow the local date, not the UTC date.
    ClockTest() : tz_("TZ", "XST-12") { tzset(); }
    ~ClockTest() override { tzset(); }
    test::ScopedEnv tz_;
};

TEST_F(ClockTest, DayNumbers) {
    EXPECT_EQ(DateToStrSix(LocalTime(2000, 12, 13)), "036873");
    EXPECT_EQ(DateToStrSix(LocalTime(1899, 12, 30)), "000000");
    EXPECT_EQ(DateToStrSix(LocalTime(2000, 12, 13, 0, 0, 1)), "036873");  // just after local midnight
    EXPECT_EQ(DateToStrSix(LocalTime(2000, 12, 13, 23, 59, 59)), "036873");
    EXPECT_EQ(DateToStrSix(LocalTime(2173, 10, 14)), "100000");  // no cut above six digits
    EXPECT_EQ(DayNumber(DayNumberToTime(36873)), 36873);
    EXPECT_EQ(DayNumberToTime(36873), LocalTime(2000, 12, 13, 0, 0, 0));
}

TEST(Clock, DateToStrTwelve) {
    EXPECT_EQ(DateToStrTwelve(36873), "000000036873");
    EXPECT_EQ(DateToStrTwelve(0), "000000000000");
    // Thirteen digits are cut to the first twelve, so the last digit, 3, is lost.
    EXPECT_EQ(DateToStrTwelve(1234567890123), "123456789012");
}

TEST_F(ClockTest, ShortDateAndTimeTextsReadBack) {
    std::time_t when = LocalTime(2000, 12, 13, 8, 5, 9);
    EXPECT_EQ(ShortDateText(when), "12/13/00");  // LC_ALL=C in tests
    EXPECT_EQ(ShortTimeText(when), "08:05:09");
    EXPECT_EQ(ParseShortDate("12/13/00"), LocalTime(2000, 12, 13, 0, 0, 0));
    EXPECT_EQ(ParseShortDateTime(ShortDateText(when) + " " + ShortTimeText(when)), when);
    EXPECT_FALSE(ParseShortDate("13.12.2000"));
    EXPECT_FALSE(ParseShortDate("12/13/00 trailing"));
    EXPECT_FALSE(ParseShortDateTime(""));
}

TEST_F(ClockTest, TimeZoneBiasIsUtcMinusLocal) {
    EXPECT_EQ(TimeZoneBias(), -12 * 60);
    test::ScopedEnv west("TZ", "YST+5:30");
    tzset();
    // West of UTC the bias is positive: 5 * 60 + 30 = 330 minutes.
    EXPECT_EQ(TimeZoneBias(), 5 * 60 + 30);
}

}  // namespace
}  // namespace tramel
