#pragma once
#include <ctime>

namespace tramel::test {

// Local noon of a calendar day, so that tests do not depend on the time zone.
inline std::time_t Noon(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace tramel::test
