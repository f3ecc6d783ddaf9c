#pragma once
// The messages of the main program's own setup and removal, in both languages (the program's dialog,
// lines broken with carriage return + line feed).
#include <string>
#include <string_view>

#include "ui/Texts.h"

namespace tramel {

extern const Bilingual kNoBrowserFound;
extern const Bilingual kSetupComplete;
extern const Bilingual kReallyUninstall;
extern const Bilingual kRemovalNearlyComplete;
extern const Bilingual kOpenFolderCaption;
extern const Bilingual kFileClassDescription;
extern const Bilingual kConfigureVerb;
extern const Bilingual kShowReportVerb;
extern const Bilingual kHelpItem;
extern const Bilingual kDesktopLinkName;
inline constexpr std::string_view kUninstallItem = "uninstall Tramel";
inline constexpr std::string_view kUninstallDisplayName = "MARQUIL's Tramel";
// A file of the setup that could not be written, with the system's reason.
std::string SetupWriteFailure(std::string_view file, std::string_view reason, char lang);
std::string CannotCreateGroupMessage(std::string_view group);
std::string CannotDeleteGroupMessage(std::string_view group);
// The two questions before the standard download directory `results` (with its separator) is deleted.
std::string DeleteResultsQuestion(std::string_view results, char lang);
std::string DeleteResultsWarning(std::string_view results, char lang);

}  // namespace tramel
