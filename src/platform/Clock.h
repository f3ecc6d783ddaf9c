#pragma once
// Dates as the user sees them and as the logs store them. Texts follow the user's LC_TIME locale
// (the "short date" %x and "time" %X forms); day numbers count local days since 30 December 1899.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

// The user's short date text of `when` (local time), strftime "%x" in the LC_TIME locale.
std::string ShortDateText(std::time_t when);
// The user's time text of `when` (local time), strftime "%X" in the LC_TIME locale.
std::string ShortTimeText(std::time_t when);
// Reads a short date text back (local midnight of that day); nothing when it does not match.
std::optional<std::time_t> ParseShortDate(std::string_view text);
// Reads a short date text, a blank and a time text back (local time); nothing when it does not match.
std::optional<std::time_t> ParseShortDateTime(std::string_view text);

// Whole days from 30 December 1899 to the local date of `when`.
std::int64_t DayNumber(std::time_t when);
// Local midnight of the day with that day number.
std::time_t DayNumberToTime(std::int64_t dayNumber);
// The day number of the local date of `when` in decimal, padded with "0" to at least six digits.
std::string DateToStrSix(std::time_t when);
// `number` in decimal padded with "0" on the left to twelve digits; longer texts are cut to twelve.
std::string DateToStrTwelve(std::int64_t number);

// Minutes to add to local time to get UTC (negative east of Greenwich), daylight saving included.
int TimeZoneBias();

}  // namespace tramel
