/*
 * Turns raw transfer counters into short display texts. HttpProgressTexts distinguishes an unknown
 * length, a fresh request and a resumed one, and composes its fields from the other formatters.
 * Sizes and percentages are cut off, while bar cells and the time left are rounded. No state is
 * kept, but the decimal point follows the C locale.
 */
#include "engine/DisplayFormat.h"

#include <clocale>
#include <cmath>

namespace tramel {
namespace {

std::string twoDigits(int64_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string decimalPoint() {
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? point : ".";
}

// units / divisor written as the shortest decimal (2000/1000 -> "2", 1500/1000 -> "1.5").
std::string shortDecimal(int64_t units, int64_t divisor) {
    std::string text = std::to_string(units / divisor);
    int64_t fraction = units % divisor;
    if (fraction == 0) return text;
    // Adding the divisor keeps leading zeros: 5 of 100 becomes "105" and then "05". This needs a
    // divisor that is a power of ten.
    std::string digits = std::to_string(fraction + divisor).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return text + decimalPoint() + digits;
}

}  // namespace

std::string balken(int percent, int startPercent) {
    std::string bar = startPercent == 0 ? "|" : "";
    for (int i = 1; i <= 10; ++i)
        bar += (i > (percent + 5) / 10 || i <= (startPercent + 5) / 10) ? ".." : "|||";
    return bar;
}

std::string secondsToHourString(int64_t t) {
    if (t < 0) return "-:--";
    int64_t h = t / 3600, m = (t % 3600) / 60, s = t % 60;
    std::string text = h > 0 ? std::to_string(h) + ":" + twoDigits(m) : std::to_string(m);
    return text + ":" + twoDigits(s);
}

std::string shortInttostr(int64_t n) {
    if (n <= 1000) return std::to_string(n);
    // Dividing first drops the digits not shown: 1999 becomes 19 tenths and reads "1.9K".
    if (n <= 1000000) return shortDecimal(n / 100, 10) + "K";
    return shortDecimal(n / 10000, 100) + "M";
}

std::string IntToMemorySize(int64_t n) {
    std::string text = std::to_string(n);
    if (text.size() > 3) text.insert(text.size() - 3, ".");
    // The 7 counts the point just inserted: "1234.567" becomes "1.234.567".
    if (text.size() > 7) text.insert(text.size() - 7, ".");
    return text;
}

ProgressTexts HttpProgressTexts(int64_t received, int64_t announced, int64_t saved, int64_t elapsedMs) {
    ProgressTexts texts;
    bool resuming = saved != 0;
    if (announced == -1) {
        texts.bar = shortInttostr(received);
        texts.sizes = shortInttostr(received);
    } else {
        if (announced > 0) {
            int64_t percent =
                resuming ? (saved + received) * 100 / (saved + announced) : received * 100 / announced;
            texts.bar = balken(static_cast<int>(percent), 0) + " (" + std::to_string(percent) + ")";
        }
        texts.sizes = resuming ? shortInttostr(saved + received) + " / " + shortInttostr(saved + announced)
                               : shortInttostr(received) + " / " + shortInttostr(announced);
    }
    if (received > 0) {
        double elapsed = elapsedMs / 1000.0;
        // Only this request's bytes set the speed: 250 of 1000 bytes in 10 s leave 10 / 250 * 1000
        // - 10 = 30 s.
        double estimate = elapsed / static_cast<double>(received) * static_cast<double>(announced) - elapsed;
        texts.timeLeft = secondsToHourString(std::llround(estimate)) + "s";
    }
    return texts;
}

}  // namespace tramel
