#pragma once
// The messages and questions of the permanent links and their windows, in both languages.
#include <string>
#include <string_view>

#include "ui/Texts.h"

namespace tramel {

extern const Bilingual kShowListCaption;
extern const Bilingual kNoTitleGiven;
extern const Bilingual kInvalidContentRange;
extern const Bilingual kNoEntriesChosen;
extern const Bilingual kChosenEntriesDeleted;
extern const Bilingual kNewEntryCaption;
extern const Bilingual kNewEntryDirectory;
extern const Bilingual kNewEntryName;
extern const Bilingual kPermanentListNotSaved;

std::string AllInactiveMessage(size_t lineCount, char lang);
std::string ProcessPermanentQuestion(size_t activeCount, char lang);
std::string InvalidUrlMessage(std::string_view url, char lang);
std::string InvalidDirectoryMessage(std::string_view path, char lang);
// The warning of the name-clash check, followed by `clashes` (the titles and patterns of the others).
std::string NameClashMessage(std::string_view clashes, char lang);

}  // namespace tramel
