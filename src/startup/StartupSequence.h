#pragma once
// The program's start: from the command line to the main window (or, in report mode, to the reports).
#include <cstdint>
#include <string>

#include "startup/Session.h"
#include "startup/StartupParts.h"
#include "startup/StartupView.h"
#include "ui/Prompter.h"

namespace tramel {

// Fewer free bytes than this on the download directory's drive bring a warning.
inline constexpr std::uint64_t kLowFreeSpace = 5'227'520;

enum class StartupOutcome { Running, Ended };

class StartupSequence {
public:
    StartupSequence(Session& session, StartupView& view, Prompter& prompter, const StartupParts& parts)
        : s_(session), view_(view), prompter_(prompter), parts_(parts) {}

    // Runs every step; Ended when the program is to end (setup, removal, report mode). Failures throw.
    StartupOutcome Run();

private:
    bool RunSetupSwitch();
    void OpenConfiguration();
    bool SettleDownloadDirectory();
    void WarnOnLowSpace();
    void RunPermanentLinksOncePerDay();
    void OfferTodoResume();
    void LoadCache();
    std::string ResultsDirectory() const;

    Session& s_;
    StartupView& view_;
    Prompter& prompter_;
    const StartupParts& parts_;
};

// Whether free space of `freeBytes` warrants the low-space warning (more than 0, below the bound).
inline bool IsLowFreeSpace(std::uint64_t freeBytes) {
    return freeBytes > 0 && freeBytes < kLowFreeSpace;
}

}  // namespace tramel
