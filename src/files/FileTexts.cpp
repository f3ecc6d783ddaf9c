/*
 * Composes the messages that contain a path, a count or a size known only at run time. Each
 * function picks the wording by the language passed in and returns a new string; no state is kept,
 * and showing the text is left to the caller.
 */
#include "files/FileTexts.h"

#include "engine/DisplayFormat.h"

namespace tramel {

std::string DeleteQuestion(const std::string& file, char lang) {
    if (IsGerman(lang))
        return "Soll die Datei\r\n   '" + file + "'\r\nund alle weiterführenden Links gelöscht werden ?\r\n" +
               "Dies kann nicht rückgängig gemacht werden!";
    return "Really delete the file\r\n   '" + file +
           "'\r\nand all following links? This cannot be cancelled!";
}

std::string PickedDirectoryMessage(const std::string& name, char lang) {
    return IsGerman(lang) ? "Es wurde das Verzeichnis '" + name + "' gewählt."
                          : "You have choosen the directory '" + name + "' .";
}

std::string ActionProgressText(ExportAction action, char lang) {
    // Indexed by the value of `action`, so the rows must stay in the order of ExportAction: Copy,
    // Move, Delete. A new action needs its row here.
    static constexpr Bilingual kTexts[] = {{"copy files ...", "Dateien kopieren ..."},
                                           {"move files ...", "Dateien verschieben ..."},
                                           {"delete files ...", "Dateien löschen ..."}};
    return std::string(kTexts[static_cast<int>(action)].In(lang));
}

// Has wording for Move and for Delete only; every other action gets the delete wording, so it is
// not meant for Copy.
std::string ActionQuestion(ExportAction action, std::size_t files, char lang) {
    const std::string n = std::to_string(files);
    if (IsGerman(lang))
        return "Sollen die festgelegten Einträge mit " + n + " verbundenen Dateien\r\n" +
               (action == ExportAction::Move ? "verschoben" : "gelöscht") +
               " werden?\r\nDies kann nicht rückgängig gemacht werden!";
    // The std::string at the front is needed because two plain literals cannot be joined with +.
    return std::string("Really ") + (action == ExportAction::Move ? "move" : "delete") +
           " the selected entries with " + n + " connected files?\r\nThis cannot be cancelled!";
}

std::string DirectoryNotCreated(const std::string& dir, char lang) {
    if (IsGerman(lang))
        return "Das Verzeichnis\r\n'" + dir +
               "'\r\nkonnte nicht erstellt werden! Der Vorgang wird abgebrochen!";
    return "Directory\r\n'" + dir + "'\r\ncould not be created! Aborting process!";
}

std::string ProcessedMessage(ExportAction action, std::size_t done, const std::string& destination,
                             char lang) {
    const std::string n = std::to_string(done);
    std::string text =
        IsGerman(lang) ? "Es wurden " + n + " Dateien verarbeitet." : "Processed " + n + " files.";
    // A deletion has no destination, so the argument is ignored then.
    if (action != ExportAction::Delete)
        text += (IsGerman(lang) ? "\r\nZielverzeichnis : " : "\r\nDestination directory : ") + destination;
    return text;
}

std::string FreeSpaceText(std::int64_t bytes, const std::string& mountPoint, char lang) {
    // "Bytes" follows the number without a space, so that a unit letter at its end joins up, as in
    // "1.5MBytes".
    return shortInttostr(bytes) + "Bytes" + (IsGerman(lang) ? " frei auf " : " free on ") + mountPoint;
}

}  // namespace tramel
