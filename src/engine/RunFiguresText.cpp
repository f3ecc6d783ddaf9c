/*
 * Joins a run's figures into one line of text, the parts set apart by a common separator.
 */
#include "engine/RunFiguresText.h"

#include "engine/DisplayFormat.h"
#include "engine/RunTexts.h"

namespace tramel {

namespace {

constexpr std::string_view kGap = " · ";

}  // namespace

std::string RunFiguresText(const RunFigures& figures, char lang) {
    std::string text = std::to_string(figures.filesDone) + "/" + std::to_string(figures.filesInRun) +
                       std::string(kRunFiles.In(lang)) + std::string(kGap) + shortInttostr(figures.bytes) +
                       "B" + std::string(kGap) + shortInttostr(figures.bytesPerSecond) + "B/s";
    // Paused comes first and hides any time left; otherwise 0 seconds is still shown and only a
    // negative value leaves the part out. The words stand on either side of the time because the
    // languages differ: "2:10 left", but "noch 2:10".
    if (figures.paused)
        text += std::string(kGap) + std::string(kRunPaused.In(lang));
    else if (figures.secondsLeft >= 0)
        text += std::string(kGap) + std::string(kRunLeftBefore.In(lang)) +
                secondsToHourString(figures.secondsLeft) + std::string(kRunLeftAfter.In(lang));
    return text;
}

std::string GivenUpText(int count, char lang) {
    return count > 0 ? std::to_string(count) + std::string(kRunGivenUp.In(lang)) : std::string();
}

}  // namespace tramel
