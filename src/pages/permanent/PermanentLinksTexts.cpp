/*
 * Holds the wording of the permanent-link windows in English and German. Fixed texts are language
 * pairs from which the caller picks one, while messages with a count, address or path are put
 * together by functions that choose the language through IsGerman. These functions only return
 * text; showing it is left to the caller.
 */
#include "pages/permanent/PermanentLinksTexts.h"

namespace tramel {

const Bilingual kShowListCaption{"show &list", "&Liste anzeigen"};
const Bilingual kNoTitleGiven{"Please type in a name for the document to load!",
                              "Bitte vergeben Sie einen Namen für die zu ladende Seite!"};
const Bilingual kInvalidContentRange{"Invalid value in 'Content range' !",
                                     "Ungültiger numerischer Wert bei 'Bereich'!"};
// The delete button uses this text and the next: this one when no row is selected, the other as a
// question to confirm with OK or cancel.
const Bilingual kNoEntriesChosen{"No entries choosen!", "Keine Einträge ausgewählt!"};
const Bilingual kChosenEntriesDeleted{"Choosen entries will be deleted!",
                                      "Die gewählten Einträge werden gelöscht!"};
// This caption and the next two texts fill the address, directory and title columns of a row that
// was just added, until the editor reports the real values.
const Bilingual kNewEntryCaption{"newEntry", "Neuer Eintrag"};
const Bilingual kNewEntryDirectory{"dir", "dir"};
const Bilingual kNewEntryName{"name", "name"};
// Ends with a line break because the text of the file error is appended directly behind it.
const Bilingual kPermanentListNotSaved{"The permanent links could not be saved:\r\n",
                                       "Die permanenten Links konnten nicht gespeichert werden:\r\n"};

// `lineCount` is the number of all lines in the list, not of the deactivated ones alone; the two
// agree when this message applies.
std::string AllInactiveMessage(size_t lineCount, char lang) {
    const std::string count = std::to_string(lineCount);
    if (IsGerman(lang))
        return "Es sind " + count +
               " Einträge in der Liste der permanent zu ladenden Dateien,\r\n"
               "es wurden aber alle deaktiviert. Um Einträge zu aktivieren, gehen\r\n"
               " Sie auf das 'Optionen'-Menü auf den Eintrag 'permanente Links' !";
    return "There are " + count +
           " entries in the permanent loading list.\r\n"
           "However all of them were deactivated. To activate entries\r\n"
           "please go to 'permanent links' in the 'Options'-menu.";
}

std::string ProcessPermanentQuestion(size_t activeCount, char lang) {
    const std::string count = std::to_string(activeCount);
    if (IsGerman(lang))
        return "Es stehen " + count +
               " aktivierte Einträge in der Liste der permanent zu \r\nladenden Dateien. Jetzt verarbeiten?";
    return "There are " + count + " activated entries in the permanent loading list.\r\nLoad them now?";
}

std::string InvalidUrlMessage(std::string_view url, char lang) {
    // The view is copied into a string first, since a string and a string_view cannot be joined
    // with "+" in the usual library versions.
    return std::string(IsGerman(lang) ? "Keine gültige URL:\r\n'" : "Invalid URL:\r\n'") + std::string(url) +
           "'";
}

std::string InvalidDirectoryMessage(std::string_view path, char lang) {
    return std::string(IsGerman(lang) ? "Keine gültiges Verzeichnis:\r\n'" : "Invalid directory:\r\n'") +
           std::string(path) + "'";
}

std::string NameClashMessage(std::string_view clashes, char lang) {
    const std::string_view warning =
        IsGerman(lang) ? "Der gewählte Dateiname ist von einem anderen Eintrag der\r\nListe schlecht "
                         "unterscheidbar, dies kann zu Komplikationen\r\nbei der Anzeige der Zusammenfassung "
                         "führen!\r\nBitte verändern Sie diesen oder den betreffenden anderen\r\nDateinamen !"
                       : "Tramel cannot distinguish the given filename from\r\nanother entry in the list "
                         "exactly. This may cause\r\ncomplications when generating the Report.\r\nPlease "
                         "change this or the other filename !";
    // The warning ends without a line break, so `clashes` must begin with its own separator or it
    // runs into the last sentence.
    return std::string(warning) + std::string(clashes);
}

}  // namespace tramel
