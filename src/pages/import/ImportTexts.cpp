#include "pages/import/ImportTexts.h"

#include "engine/text/StrDiv.h"

namespace tramel {

const Bilingual kNoBrowserSelected{
    "You wanted to import an URL from an Browser -\r\nunfortunately there was no Browser selected !\r\n"
    "Please select a valid Browser and repeat your action !",
    "Sie wollten eine URL aus einem Browser importieren -\r\nleider wurde kein Browser ausgewählt !\r\n"
    "Bitte wählen Sie einen gültigen Browser und wiederholen Sie den Vorgang !"};
const Bilingual kFoundNoURL{
    "Found no URL.\r\nPlease check whether the browser is available!",
    "Es wurde keine URL gefunden.\r\nBitte prüfen Sie, ob der Browser verfügbar ist!"};
const Bilingual kSaveFromBrowserFailed{
    "Could not import file from Browser!\r\nImport file directly from the Net?\r\n"
    "If the Browser still saves the file - wait\r\nand then click 'try again'!",
    "Die Datei konnte nicht vom Browser importiert werden!\r\nDatei direkt aus dem Netz importieren?\r\n"
    "Falls der Browser die Datei noch speichert - warten Sie\r\nund klicken Sie dann auf 'nochmal'!"};
const Bilingual kSavedFileNotThere{
    "The requested file is not available (yet)!\r\nImport file directly from the Net?\r\n"
    "If the Browser still saves the file - wait\r\nand then click 'try again'!",
    "Die angeforderte Datei ist (noch) nicht vorhanden!\r\nDatei direkt aus dem Netz importieren?\r\n"
    "Falls der Browser die Datei noch speichert - warten Sie\r\nund klicken Sie dann auf 'nochmal'!"};
const Bilingual kSavedFileNotReadable{
    "The requested file is not accessible (yet)!\r\nImport file directly from the Net?\r\n"
    "If the Browser still saves the file - wait\r\nand then click 'try again'!",
    "Auf die angeforderte Datei kann (noch) nicht zugegriffen werden!\r\n"
    "Datei direkt aus dem Netz importieren?\r\n"
    "Falls der Browser die Datei noch speichert - warten Sie\r\nund klicken Sie dann auf 'nochmal'!"};
const Bilingual kDirectImportCaption{"&direct import", "&direkt importieren"};
const Bilingual kTryAgainCaption{"try &again", "&nochmal"};
const Bilingual kVerifyQuestion{
    "Should the existing download be verified - or should it be\r\nhandled like a new download?\r\n"
    "When verifying the download - then the existing files will\r\nbe updated and possibly replaced.",
    "Soll der vorhandene Download überprüft - oder wie ein\r\nneuer Download behandelt werden?\r\n"
    "Beim Überprüfen werden die vorhandenen Dateien\r\naktualisiert und eventuell ersetzt."};
const Bilingual kVerifyCaption{"&verify", "&überprüfen"};
const Bilingual kNewDownloadCaption{"&new download", "&neuer Download"};
const Bilingual kDuplicateExists{
    "Encountered the same link in one or more older downloads!\r\nLoad anyway?",
    "Derselbe Link wurde in einem oder mehreren älteren Downloads gefunden!\r\nTrotzdem laden?"};
const Bilingual kOpenDirectoriesCaption{"open directories", "Verzeichnisse öffnen"};
const Bilingual kLogNotSaved{
    "An error occured while saving the Log-file.\r\nPlease select a valid directory with enough of\r\n"
    "free diskspace!",
    "Beim Speichern der Log-Datei ist ein Fehler aufgetreten.\r\nBitte wählen Sie ein gültiges Verzeichnis "
    "mit genügend\r\nfreiem Speicherplatz!"};
const Bilingual kLogNotFound{
    "There is no list 'import.log' in the download-directory - nothing was changed.",
    "Im Download-Verzeichnis gibt es keine Liste 'import.log' - es wurde nichts geändert."};
const Bilingual kLogNotCompacted{
    "The list 'import.log' in the download-directory could not be read or rewritten - nothing was changed.",
    "Die Liste 'import.log' im Download-Verzeichnis konnte nicht gelesen oder neu geschrieben werden - es "
    "wurde nichts geändert."};
const Bilingual kNoAddressToImport{
    "There is no address to import.\r\nPlease give an address beginning with http://, https://, ftp:// or "
    "file:.",
    "Es gibt keine Adresse zum Importieren.\r\nBitte geben Sie eine Adresse an, die mit http://, https://, "
    "ftp:// oder file: beginnt."};
const Bilingual kAddressSchemeNotFetched{
    "Tramel loads addresses beginning with http://, https://, ftp:// or file: only.",
    "Tramel lädt nur Adressen, die mit http://, https://, ftp:// oder file: beginnen."};
const Bilingual kAddressWithoutServer{"It names no server.", "Sie nennt keinen Server."};
const Bilingual kAddressTooLong{"It is longer than any address.", "Sie ist länger als jede Adresse."};
const Bilingual kAddressHasControlBytes{"It holds a line break or another control character.",
                                        "Sie enthält einen Zeilenumbruch oder ein anderes Steuerzeichen."};

std::string AddressNotImportedText(std::string_view url, const Bilingual& problem, char lang) {
    const Bilingual head{"The address\r\n   '", "Die Adresse\r\n   '"};
    const Bilingual tail{"'\r\ncannot be imported.\r\n", "'\r\nkann nicht importiert werden.\r\n"};
    return std::string(head.In(lang)) + ReplaceControlBytes(url) + std::string(tail.In(lang)) +
           std::string(problem.In(lang));
}

std::string ShortcutBaseQuestion(std::string_view url, char lang) {
    const Bilingual head{
        "Found the file 'Tramel.url' in the same directory with the following URL:\r\n\r\n",
        "Im selben Verzeichnis wurde die Datei 'Tramel.url' mit folgender URL gefunden:\r\n\r\n"};
    const Bilingual tail{
        "\r\n\r\nWould you like to use this URL as the base address for relative links in the file?",
        "\r\n\r\nMöchten Sie diese URL als Basisadresse für relative Links in der Datei verwenden?"};
    return std::string(head.In(lang)) + std::string(url) + std::string(tail.In(lang));
}

std::string CopyFailedText(std::string_view source, std::string_view target, char lang) {
    if (IsGerman(lang))
        return "Die Datei\r\n   '" + std::string(source) + "'\r\nkonnte nicht nach\r\n   '" +
               std::string(target) + "'\r\nkopiert werden.\r\nDer Import wird abgebrochen!";
    return "The file\r\n   '" + std::string(source) + "'\r\ncould not be copied to\r\n   '" +
           std::string(target) + "'.\r\nAborting Import-process!";
}

std::string DuplicateGoneQuestion(const std::vector<std::string>& dirs, char lang) {
    const Bilingual head{
        "Encountered the same link in an older download!\r\nHowever the directory does not exist anymore or "
        "was renamed.\r\nLoad anyway?\r\n",
        "Derselbe Link wurde in einem älteren Download gefunden!\r\nDas Verzeichnis existiert jedoch nicht "
        "mehr "
        "oder wurde umbenannt.\r\nTrotzdem laden?\r\n"};
    const Bilingual tail{"\r\n\r\n... or try to open the parent folders.",
                         "\r\n\r\n... oder versuchen Sie, die übergeordneten Ordner zu öffnen."};
    std::string text(head.In(lang));
    for (const std::string& dir : dirs) text += "\r\n( " + dir + " )";
    return text + std::string(tail.In(lang));
}

std::string CompactionWarning(std::string_view downloadDir, char lang) {
    if (IsGerman(lang))
        return "Die Liste 'import.log' im Download-Verzeichnis '" + std::string(downloadDir) +
               " wird nach Verzeichnissen durchsucht, die nicht mehr existieren, und diese Einträge werden "
               "gelöscht. Sie werden in 'import.old' aufbewahrt.";
    return "This will search the list 'import.log' in the download-directory '" + std::string(downloadDir) +
           " for directories that does not exist anymore and delete these entries. They will be stored in "
           "'import.old'.";
}

std::string CompactionResult(long kept, long total, char lang) {
    if (IsGerman(lang))
        return "Es wurden " + std::to_string(kept) + " von " + std::to_string(total) +
               " Einträgen übernommen.";
    return "There were taken over " + std::to_string(kept) + " of " + std::to_string(total) + " entries.";
}

}  // namespace tramel
