#pragma once
// The messages and questions of imports and of the import log, in both languages.
#include <string>
#include <string_view>
#include <vector>

#include "ui/Texts.h"

namespace tramel {

extern const Bilingual kNoBrowserSelected;
extern const Bilingual kFoundNoURL;
extern const Bilingual kSaveFromBrowserFailed;
extern const Bilingual kSavedFileNotThere;
extern const Bilingual kSavedFileNotReadable;
extern const Bilingual kDirectImportCaption;
extern const Bilingual kTryAgainCaption;
extern const Bilingual kVerifyQuestion;
extern const Bilingual kVerifyCaption;
extern const Bilingual kNewDownloadCaption;
extern const Bilingual kDuplicateExists;
extern const Bilingual kOpenDirectoriesCaption;
extern const Bilingual kLogNotSaved;
extern const Bilingual kLogNotFound;
extern const Bilingual kLogNotCompacted;
// Why an address cannot be imported.
extern const Bilingual kNoAddressToImport;
extern const Bilingual kAddressSchemeNotFetched;
extern const Bilingual kAddressWithoutServer;
extern const Bilingual kAddressHasControlBytes;
extern const Bilingual kAddressTooLong;

// The title of an import from a local file.
inline constexpr std::string_view kLocalImportTitle = "local import";

std::string ShortcutBaseQuestion(std::string_view url, char lang);
std::string CopyFailedText(std::string_view source, std::string_view target, char lang);
// The duplicate question when none of the earlier directories exists any more; `dirs` lists them.
std::string DuplicateGoneQuestion(const std::vector<std::string>& dirs, char lang);
// The message for `url`, which cannot be imported for the reason `problem`.
std::string AddressNotImportedText(std::string_view url, const Bilingual& problem, char lang);
std::string CompactionWarning(std::string_view downloadDir, char lang);
std::string CompactionResult(long kept, long total, char lang);

}  // namespace tramel
