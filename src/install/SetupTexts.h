/*
 * Declares the wording shown by the installer's dialogs and its language window. Texts that take a
 * path, name or reason are functions returning the finished string for a language character; the
 * others are constants.
 */
#pragma once
// The installer's messages in both languages. The installer breaks lines with a line feed followed by
// a carriage return (kInstallerLineBreak).
#include <string>
#include <string_view>

#include "ui/Texts.h"

namespace tramel {

// Extraction.
std::string DamagedArchiveMessage(std::string_view installerName, std::string_view makerSite, char lang);
std::string CannotCreateMessage(std::string_view temporaryFile, char lang);
std::string RetryMemberMessage(std::string_view name, char lang);
extern const Bilingual kCopyingFiles;
extern const Bilingual kRetryMemberCaption;
extern const Bilingual kInstallationCancelled;

// The installation run.
extern const Bilingual kWelcome;
extern const Bilingual kLicenceTerms;
extern const Bilingual kLicenceNotAccepted;
extern const Bilingual kAbortedByUser;
extern const Bilingual kNotEnoughSpace;
extern const Bilingual kChooseInstallDirectory;
std::string WhichDirectoryQuestion(std::string_view base, char lang);
std::string ContainsDataWarning(std::string_view base, char lang);
std::string InstallInQuestion(std::string_view base, char lang);
std::string CannotStartMessage(std::string_view program, std::string_view why, char lang);

// The language window.
inline constexpr std::string_view kLanguageWindowCaption = "MARQUIL's Tramel V2.00 Installation";
// Names both languages at once, as none has been chosen when it is shown.
inline constexpr std::string_view kLanguageGroupCaption = "Language / Sprache";
inline constexpr std::string_view kEnglishItem = "&English";
inline constexpr std::string_view kGermanItem = "&Deutsch";
// Stands on the button until a language is clicked, then gives way to kInstallButton.
inline constexpr std::string_view kInstallButtonBuiltIn = "install";
extern const Bilingual kInstallButton;

}  // namespace tramel
