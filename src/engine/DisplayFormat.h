#pragma once
// The texts of the progress display: bar, remaining time, sizes. Shown in load panels, list items
// and the terminal progress line alike, so every view reads the same figures.
#include <cstdint>
#include <optional>
#include <string>

namespace tramel {

// A bar of ten cells: "|||" for each cell up to `percent`, ".." for the rest and for the cells up to
// `startPercent`; starts with "|" when `startPercent` is 0.
std::string balken(int percent, int startPercent);
// "-:--" for negative times, otherwise [h:]m:ss ("1:15", "1:02:05").
std::string secondsToHourString(int64_t seconds);
// Up to 1000 as is, then kilo with one decimal ("1.5K"), above a million mega with two ("1.23M").
std::string shortInttostr(int64_t n);
// Digits grouped by "." ("1.234.567").
std::string IntToMemorySize(int64_t n);

// The three progress sub-items of a running HTTP transfer; an empty optional leaves the shown text.
struct ProgressTexts {
    std::optional<std::string> bar, timeLeft, sizes;
};
// `received` bytes of this request, `announced` length (-1 when none), `saved` bytes already on disk
// before the request, `elapsedMs` since the slot's start.
ProgressTexts HttpProgressTexts(int64_t received, int64_t announced, int64_t saved, int64_t elapsedMs);

}  // namespace tramel
