#pragma once
// What the desktop is told when a run ends while the user works in another window: how many files were
// saved and given up, and the saved start page of the last import to open.
#include <optional>
#include <string>

namespace tramel {

struct RunEndFacts {
    bool windowActive = false;  // the user is looking at the main window: he sees the end himself
    int saved = 0;              // in this run, like the given-up count
    int givenUp = 0;
    std::string startPage;  // the last import's saved start page; empty while it is not on disk
};

struct RunEndNotice {
    std::string summary;      // "12 files saved, 3 given up"
    std::string body;         // the start page that the action opens; empty without one
    std::string pageAddress;  // its file address; empty: the notice offers no action
    std::string actionLabel;  // "open the copy"
};

// Nothing while the window is active or the run neither saved nor gave up anything.
std::optional<RunEndNotice> RunEndNoticeFor(const RunEndFacts& facts, char lang);

}  // namespace tramel
