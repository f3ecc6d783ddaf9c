/*
 * Supplies the wording for the file manager and the export window: fixed texts as compile-time
 * pairs, English first and German second, and functions for messages with values filled in. The
 * file manager picks one half of a pair with In(lang) just before showing or returning it. Some
 * pairs are only the beginning of a message and end in an open bracket that the code using them
 * closes, so their endings matter as much as their words. Long texts are split into adjacent
 * literals, which the compiler joins without adding a space or line break.
 */
#pragma once
// The messages of the file manager, the export window and its tools, in both languages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/ExportTree.h"
#include "ui/Texts.h"

namespace tramel {

// File manager.
inline constexpr Bilingual kDeleteRefused{
    "Deleting not possible!\r\n\r\nDeletion of downloaded pages is only possible with the same "
    "'Tramel'-Configuration that was used for downloading them.\r\nIn some cases the particular page doesn't "
    "exist anymore. Try to 'reload' the 'Index'-frame.\r\nSome links created automatically and are not "
    "released for deletion.",
    "Löschen nicht möglich!\r\n\r\nGeladene Seiten können nur mit derselben 'Tramel'-Konfiguration gelöscht "
    "werden, mit der sie geladen wurden.\r\nManchmal existiert die Seite auch nicht mehr. Laden Sie den "
    "'Index'-Frame neu.\r\nManche Links werden automatisch erstellt und sind nicht zum Löschen freigegeben."};
// Shown by renamelink for every refusal of MayRename, whether the file is missing, lies outside
// the download directory, is a report page or belongs to no import directory. That is why the text
// lists several possible causes instead of naming one.
inline constexpr Bilingual kRenameRefused{
    "Renaming not possible!\r\n\r\nRenaming the names of downloaded pages is only possible with the same "
    "'Tramel'-Configuration that was used for downloading them.\r\nIn some cases the particular page doesn't "
    "exist anymore. Try to 'reload' the 'Index'-frame.\r\nSome links created automatically and are not "
    "released for renaming.",
    "Umbenennen nicht möglich!\r\n\r\nGeladene Seiten können nur mit derselben 'Tramel'-Konfiguration "
    "umbenannt werden, mit der sie geladen wurden.\r\nManchmal existiert die Seite auch nicht mehr. Laden "
    "Sie "
    "den 'Index'-Frame neu.\r\nManche Links werden automatisch erstellt und sind nicht zum Umbenennen "
    "freigegeben."};
// The first answer of RenameNameError, given before the disk is looked at.
inline constexpr Bilingual kRenameNameMissing{"Please choose a name for the entry!",
                                              "Bitte wählen Sie eine Bezeichnung für den Eintrag!"};
// RenameNameError appends the name and a closing bracket, so for "news" the last line reads "(
// news ) ". Both languages must keep the open bracket and the space at the end.
inline constexpr Bilingual kRenameNameTaken{
    "It is not possible to rename the entry into a name already existing!\r\nPlease choose a different "
    "term!\r\n( ",
    "Der Eintrag kann nicht in einen Namen umbenannt werden,\r\nder schon existiert! Bitte wählen Sie einen "
    "anderen Namen!\r\n( "};
// Given when IsValidName refuses the name, which is tested only after the search for a directory
// of that name. Unlike the text above, it is returned as it stands, with no name appended.
inline constexpr Bilingual kRenameNameInvalid{
    "The following characters are not allowed in the entries name",
    "Folgende Zeichen sind im Namen des Eintrags nicht erlaubt:\r\n<  >  \"  *  ?  :  /  \\  |"};
// Completed by renaming in the same way, with the name and a closing bracket. It covers both a
// target that has come into being since the name was checked and a rename that the file system
// refused.
inline constexpr Bilingual kRenameFailed{"It was not possible renaming that entry!\r\n( ",
                                         "Der Eintrag konnte nicht umbenannt werden!\r\n( "};
// Describes the drag that renamelink answers. The reload it asks for is needed because the import
// directory gets a new path and the report pages listing it are deleted, so a page already on
// display still shows the old state.
inline constexpr Bilingual kRenameHowTo{
    "To change the name of a downloaded page - please drag the particular link from the 'Index'-frame onto "
    "the 'rename'-button and choose a new name. It is necessary to reload the displayed page for viewing the "
    "changes.",
    "Um den Namen einer geladenen Seite zu ändern - ziehen Sie bitte den betreffenden Link aus dem "
    "'Index'-Frame auf den 'Umbenennen'-Knopf und wählen Sie einen neuen Namen. Die angezeigte Seite muss "
    "neu geladen werden, um die Änderungen zu sehen."};
// Describes the drag that deletelink answers. The displayed page may vanish because dropping a
// start page or shortcut removes the whole import directory, and a parent directory left empty
// goes with it.
inline constexpr Bilingual kDeleteHowTo{
    "To delete downloaded pages or included files - please drag the particular link from the 'Index'-frame "
    "onto the 'delete'-button. Possibly the displayed page isn't available anymore afterwards. It is "
    "recommended to load the next upper level-page then.",
    "Um geladene Seiten oder eingebundene Dateien zu löschen - ziehen Sie bitte den betreffenden Link aus "
    "dem 'Index'-Frame auf den 'Löschen'-Knopf. Die angezeigte Seite ist danach möglicherweise nicht mehr "
    "verfügbar. Laden Sie dann am besten die nächsthöhere Seite."};

// "Really delete the file ..." with the file's path.
std::string DeleteQuestion(const std::string& file, char lang);

// Export window.
inline constexpr Bilingual kPermanentNotInternal{
    "Permanent links cannot be copied or moved into an internal directory!!",
    "Permanente Links können nicht in ein internes Verzeichnis kopiert oder verschoben werden!!"};
// The sample path stands on a line of its own, indented by six spaces, and its folder names are
// translated too.
inline constexpr Bilingual kDriveNotAccessible{
    "The choosen directory is located on a drive that is not accessible.\r\nPlease select a directory on a "
    "valid drive!\r\nExample:\r\n      /home/user/Tramel-Exports/week43/",
    "Das gewählte Verzeichnis liegt auf einem Laufwerk, auf das nicht zugegriffen werden kann.\r\nBitte "
    "wählen Sie ein Verzeichnis auf einem gültigen Laufwerk!\r\nBeispiel:\r\n      "
    "/home/user/Tramel-Exporte/woche43/"};
// A complete sentence without figures; the amount of free space has its own text in FreeSpaceText.
inline constexpr Bilingual kDriveFull{
    "The choosen directory is located on a drive that has not enough of free space. Please select another "
    "drive or free some space!",
    "Das gewählte Verzeichnis liegt auf einem Laufwerk, das nicht genügend freien Speicherplatz hat. Bitte "
    "wählen Sie ein anderes Laufwerk oder schaffen Sie Platz!"};
// Worded as a question, so it needs a dialog that offers a choice and not just a notice.
inline constexpr Bilingual kDirNotEmpty{
    "The choosen directory is not empty. This may cause that\r\nincluded files will be overwritten. Select "
    "it "
    "anyway?\r\nThe directory can also be changed by manually typing\r\na directory path in the field above "
    "the right listbox.",
    "Das gewählte Verzeichnis ist nicht leer. Dadurch können\r\nenthaltene Dateien überschrieben werden. "
    "Trotzdem wählen?\r\nDas Verzeichnis kann auch von Hand im Feld\r\nüber der rechten Liste eingegeben "
    "werden."};
// Concerns copying and moving only, since a deletion needs no destination.
inline constexpr Bilingual kChooseDestination{
    "Please choose a directory to copy or move the choosen entries!",
    "Bitte wählen Sie ein Verzeichnis, in das die gewählten Einträge "
    "kopiert oder verschoben werden sollen!"};
inline constexpr Bilingual kChooseCaption{"choose", "Wählen"};
// Ends in a colon and a space, so that a path can follow directly.
inline constexpr Bilingual kDestinationPrompt{"Destination Directory : ", "Ziel Verzeichnis : "};
// States the rule that an internal directory can be chosen only while the selection is empty.
inline constexpr Bilingual kSelectionNotEmpty{
    "To choose an internal directory - the list on the right\r\nhas to be empty. Please delete the enries "
    "and "
    "try again!",
    "Um ein internes Verzeichnis zu wählen - muss die rechte Liste\r\nleer sein. Bitte entfernen Sie die "
    "Einträge und versuchen Sie es erneut!"};
// The name in quotes repeats the text of kPermanentRoot; the doubled backslash appears as a single
// one. If that root is ever renamed, both languages here and kPermanentNotInternal have to be
// looked at.
inline constexpr Bilingual kPickInternal{
    "Please choose a destination directory from the list\r\non the left or type in a new name above the "
    "right "
    "list!\r\n(except '\\Permanent')",
    "Bitte wählen Sie ein Ziel-Verzeichnis aus der linken Liste\r\noder geben Sie einen neuen Namen über der "
    "rechten Liste ein!\r\n(außer '\\Permanent')"};
inline constexpr Bilingual kPickedInvalid{"You have choosen an invalid directory!",
                                          "Es wurde ein ungültiges Verzeichnis gewählt!"};
// The name is placed between quotes just as it is passed, without any check, so it has to be
// judged before this is called.
std::string PickedDirectoryMessage(const std::string& name, char lang);
inline constexpr Bilingual kEntriesToDelete{"entries to delete:", "zu löschende Einträge:"};
inline constexpr Bilingual kGenerateList{"generate list of files ...", "Dateiliste generieren..."};
inline constexpr Bilingual kCompareLists{"Compare lists... ", "Listen vergleichen... "};
// Takes two lines, the second pushed in by 16 spaces, while its counterpart for permanent links
// fits on one. A label showing both must have room for two lines.
inline constexpr Bilingual kFileListImports{
    "Generate file list ...\r\n                (imported links)",
    "Dateiliste generieren ...\r\n                (importierte Links)"};
inline constexpr Bilingual kFileListPermanent{"Generate file list... (permanent links)",
                                              "Dateiliste generieren... (permanente Links)"};
// The letter after the ampersand is the keyboard shortcut in the usual caption convention: c in
// English and A in German. Shortcuts in the same window should differ within each language.
inline constexpr Bilingual kCancelCaptionExport{"&cancel", "&Abbrechen"};
inline constexpr Bilingual kOpenDirectoryCaption{"&open directory", "Verz. &öffnen"};

// "copy files ...", "move files ...", "delete files ...".
std::string ActionProgressText(ExportAction action, char lang);
// "Really move the selected entries with n connected files? ..."
std::string ActionQuestion(ExportAction action, std::size_t files, char lang);
// "Directory '...' could not be created! Aborting process!"
std::string DirectoryNotCreated(const std::string& dir, char lang);
// "Processed n files." and for copy and move the destination.
std::string ProcessedMessage(ExportAction action, std::size_t done, const std::string& destination,
                             char lang);
// "1.5MBytes free on /home" for the free-space label.
std::string FreeSpaceText(std::int64_t bytes, const std::string& mountPoint, char lang);

// Export tools.
inline constexpr Bilingual kNoMatchingEntries{"No matching entries found.",
                                              "Keine passenden Einträge gefunden."};
inline constexpr Bilingual kNothingToView{"Could not find any matching entries.",
                                          "Es konnten keine passenden Einträge gefunden werden."};
// Fits the case where ViewerFiles finds no pictures with `thumbnails` false but does with it true;
// a yes then calls for the second list. Its first sentence matches kNothingToView, which has no
// question and suits the case where both lists are empty.
inline constexpr Bilingual kOnlyThumbnails{
    "Could not find any matching entries.\r\nAlthough there are other pictures e.g. thumbnails.\r\nDo you "
    "want to view these?",
    "Es konnten keine passenden Einträge gefunden werden.\r\nEs gibt aber andere Bilder, z.B. "
    "Vorschaubilder.\r\nMöchten Sie diese ansehen?"};
inline constexpr Bilingual kGeneratingList{"... generating list", "Liste wird erstellt ..."};

}  // namespace tramel
