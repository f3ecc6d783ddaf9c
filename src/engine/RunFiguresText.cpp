#include "engine/RunFiguresText.h"

#include "engine/DisplayFormat.h"
#include "ui/Texts.h"

namespace tramel {

namespace {

constexpr Bilingual kFiles{" files", " Dateien"};
constexpr Bilingual kLeftBefore{"", "noch "};
constexpr Bilingual kLeftAfter{" left", ""};
constexpr std::string_view kGap = " · ";

}  // namespace

std::string RunFiguresText(const RunFigures& figures, char lang) {
    std::string text = std::to_string(figures.filesDone) + "/" + std::to_string(figures.filesInRun) +
                       std::string(kFiles.In(lang)) + std::string(kGap) + shortInttostr(figures.bytes) + "B" +
                       std::string(kGap) + shortInttostr(figures.bytesPerSecond) + "B/s";
    if (figures.secondsLeft >= 0)
        text += std::string(kGap) + std::string(kLeftBefore.In(lang)) +
                secondsToHourString(figures.secondsLeft) + std::string(kLeftAfter.In(lang));
    return text;
}

}  // namespace tramel
