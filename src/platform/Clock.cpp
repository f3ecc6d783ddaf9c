/*
 * Converts between calendar times, the user's date and time texts, and day numbers. Format and
 * Parse do the text work, each under a UserTimeLocale that switches the thread's locale and
 * restores it on leaving. Day numbers are computed from the local calendar date, not from seconds,
 * so days of 23 or 25 hours at a clock change do not shift them.
 */
#include "platform/Clock.h"

#include <locale.h>
#include <time.h>
#include <chrono>

namespace tramel {

namespace {

namespace chr = std::chrono;

// The user's LC_TIME (from the environment) governs these texts whatever locale the process runs in;
// it is made current for the calling thread only while a text is formatted or parsed.
class UserTimeLocale {
public:
    UserTimeLocale() : previous_(uselocale(Locale())) {}
    ~UserTimeLocale() { uselocale(previous_); }
    UserTimeLocale(const UserTimeLocale&) = delete;
    UserTimeLocale& operator=(const UserTimeLocale&) = delete;

private:
    // Built at the first use and kept for the whole process, so later changes to the environment
    // have no effect. An unusable user setting falls back to "C", and then to the process's global
    // locale.
    static locale_t Locale() {
        static const locale_t user = [] {
            locale_t loc = newlocale(LC_TIME_MASK, "", nullptr);
            return loc ? loc : newlocale(LC_TIME_MASK, "C", nullptr);
        }();
        return user ? user : LC_GLOBAL_LOCALE;
    }
    locale_t previous_;
};

std::tm LocalTm(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    return tm;
}

std::string Format(std::time_t when, const char* format) {
    UserTimeLocale locale;
    std::tm tm = LocalTm(when);
    char buffer[128];
    // strftime returns 0 when the text does not fit the buffer, which gives an empty string.
    size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
    return std::string(buffer, n);
}

std::optional<std::time_t> Parse(std::string_view text, const char* format) {
    UserTimeLocale locale;
    std::string input(text);
    std::tm tm{};
    const char* end = strptime(input.c_str(), format, &tm);
    // Text left over after the format is refused, so a date followed by a time does not pass as a
    // short date.
    if (!end || *end != '\0') return std::nullopt;
    // Lets mktime work out whether daylight saving applied on that date; the zero from the
    // initialiser would claim standard time.
    tm.tm_isdst = -1;
    std::time_t when = std::mktime(&tm);
    if (when == static_cast<std::time_t>(-1)) return std::nullopt;
    return when;
}

// This day itself is number 0, so 1 January 1900 is 2 and 1 January 1970 is 25569.
constexpr chr::sys_days kDayZero = chr::year{1899} / chr::December / 30;

}  // namespace

std::string ShortDateText(std::time_t when) {
    return Format(when, "%x");
}
std::string ShortTimeText(std::time_t when) {
    return Format(when, "%X");
}
std::optional<std::time_t> ParseShortDate(std::string_view text) {
    return Parse(text, "%x");
}
std::optional<std::time_t> ParseShortDateTime(std::string_view text) {
    return Parse(text, "%x %X");
}

std::int64_t DayNumber(std::time_t when) {
    std::tm tm = LocalTm(when);
    chr::sys_days day = chr::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday;
    return (day - kDayZero).count();
}

std::time_t DayNumberToTime(std::int64_t dayNumber) {
    chr::year_month_day date{kDayZero + chr::days{dayNumber}};
    std::tm tm{};
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string DateToStrSix(std::time_t when) {
    std::string text = std::to_string(DayNumber(when));
    // 25569 becomes "025569", so texts of up to six digits sort in date order.
    if (text.size() < 6) text.insert(0, 6 - text.size(), '0');
    return text;
}

std::string DateToStrTwelve(std::int64_t number) {
    std::string text = std::to_string(number);
    if (text.size() < 12) text.insert(0, 12 - text.size(), '0');
    // Keeps the leading digits: 1234567890123 becomes "123456789012".
    return text.substr(0, 12);
}

int TimeZoneBias() {
    std::tm tm = LocalTm(std::time(nullptr));
    // tm_gmtoff counts seconds east of UTC, hence the sign change: 7200 gives -120. The offset is
    // the one in force now, not that of some other date.
    return static_cast<int>(-tm.tm_gmtoff / 60);
}

}  // namespace tramel
