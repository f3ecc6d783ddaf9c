/*
 * Words the counts of an ended run as a notice in the given language, and attaches the start page
 * only when there is one.
 */
#include "engine/RunEndNotice.h"

#include "engine/RunTexts.h"
#include "engine/UrlNames.h"

namespace tramel {

std::optional<RunEndNotice> RunEndNoticeFor(const RunEndFacts& facts, char lang) {
    if (facts.windowActive || (facts.saved == 0 && facts.givenUp == 0)) return std::nullopt;
    RunEndNotice notice;
    // Only exactly 1 takes the singular: 0 saved and 3 given up reads "0 files saved, 3 given up".
    const Bilingual& files = facts.saved == 1 ? kRunEndFileSaved : kRunEndFilesSaved;
    notice.summary = std::to_string(facts.saved) + std::string(files.In(lang)) + ", " +
                     std::to_string(facts.givenUp) + std::string(kRunGivenUp.In(lang));
    if (!facts.startPage.empty()) {
        notice.body = facts.startPage;
        notice.pageAddress = FileUrlOfPath(facts.startPage);
        notice.actionLabel = kOpenCopy.In(lang);
    }
    return notice;
}

}  // namespace tramel
