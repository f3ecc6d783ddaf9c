#include "install/RegistrationTexts.h"

namespace tramel {

const Bilingual kNoBrowserFound{
    "Tramel could not find a connected Browser\r\nMany functions will only work with an installed "
    "Browser!\r\nMARQUIL-Software recommends the 'Netscape-Navigator' versions 3.x and up.",
    "Es wurde kein verknüpfter Browser gefunden!\r\nViele Funktionen von 'Tramel' sind aber nur mit einem "
    "installierten\r\nBrowser verfügbar. MARQUIL-Software empfiehlt Ihnen, dafür den 'Netscape-Navigator' "
    "ab Version 3.0 zu nutzen."};

const Bilingual kSetupComplete{
    "Tramel Installation complete!\r\n\r\nTo start the application - simply go to the "
    "StartMenu\\Programs\r\n- open folder 'Tramel' and click it's icon...\r\nYou can also start already "
    "saved configurations in the direct\r\nStartmenu-folder 'Tramel' which is connected with the "
    "link\r\n'Tramel Configurations' on the Desktop.",
    "Tramel Installation vollendet!\r\n\r\nUm das Programm zu starten, öffnen Sie im "
    "Startmenü\\Programme\r\nden Ordner 'Tramel' und klicken auf das Programmsymbol...\r\nSie können auch "
    "voreingestellte Konfigurationen starten, welche\r\nim Ordner 'Tramel' direkt im Startmenü gespeichert "
    "sind. Dieser\r\nOrdner ist auch über die Verknüpfung 'Tramel Konfigurationen'\r\nauf dem Desktop "
    "zugänglich."};

const Bilingual kReallyUninstall{
    "Really Un-Install Tramel ?\r\nThis will delete the application files and\r\nerase the entry 'Tramel' "
    "from the StartMenu !",
    "Soll Tramel wirklich de-installiert werden ?\r\nEs werden dabei die Programmdateien\r\nund der Eintrag "
    "'Tramel' im Startmenü entfernt !"};

const Bilingual kRemovalNearlyComplete{
    "Tramel Un-Installation nearly complete!\r\nClose this dialog and wait a few seconds while the last "
    "file and the directory are deleted!",
    "Die De-Installation von MARQUIL's Tramel ist fast abgeschlossen.\r\nWenn Sie dieses Dialogfenster "
    "geschlossen haben, wird es noch ein\r\npaar Sekunden dauern, während die letzten Dateien gelöscht "
    "werden."};

const Bilingual kOpenFolderCaption{"&open", "&Öffnen"};
const Bilingual kFileClassDescription{"Tramel-config", "Tramel-Konfiguration"};
const Bilingual kConfigureVerb{"configure", "Konfigurieren"};
const Bilingual kShowReportVerb{"show report", "Report anzeigen"};
const Bilingual kHelpItem{"Tramel-Help", "Tramel-Hilfe"};
const Bilingual kDesktopLinkName{"Tramel Configurations", "Tramel Konfigurationen"};

std::string SetupWriteFailure(std::string_view file, std::string_view reason, char lang) {
    const std::string path(file), why(reason);
    if (IsGerman(lang)) return "Die Einrichtung konnte nicht schreiben:\r\n" + path + "\r\n(" + why + ")";
    return "The setup could not write\r\n" + path + "\r\n(" + why + ")";
}

std::string CannotCreateGroupMessage(std::string_view group) {
    return "Unable to create group " + std::string(group);
}

std::string CannotDeleteGroupMessage(std::string_view group) {
    return "Unable to delete Group " + std::string(group);
}

std::string DeleteResultsQuestion(std::string_view results, char lang) {
    const std::string dir(results);
    if (IsGerman(lang))
        return "Soll das Standard-Download-Verzeichnis\r\n" + dir +
               "\r\nund sein ganzer Inhalt gelöscht werden ?";
    return "Delete standard-download-directory\r\n" + dir + "\r\nand all its contents ?";
}

std::string DeleteResultsWarning(std::string_view results, char lang) {
    const std::string dir(results);
    if (IsGerman(lang))
        return "Das Verzeichnis " + dir + "\r\nund sein ganzer Inhalt wird gelöscht!\r\nSind Sie sicher ?";
    return "Directory\r\n" + dir + "\r\nand all its contents will be deleted now!\r\nAre you sure ?";
}

}  // namespace tramel
