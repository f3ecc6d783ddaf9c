#include "ui/Texts.h"

#include <array>

#include "platform/Paths.h"

namespace tramel {

const Bilingual kStartFailed{
    "Starting of \"Tramel\" failed! The program needs more of free RAM-space for working! Please close "
    "other programs and windows and then try again!",
    "Der Start von \"Tramel\" ist fehlgeschlagen! Das Programm benötigt mehr freien Arbeitsspeicher! "
    "Bitte schließen Sie andere Programme und Fenster und versuchen Sie es dann erneut!"};

const Bilingual kReportWithoutDirectory{
    "Tramel could'nt show the Report. There is no directory\r\nfor saving the downloaded files specified "
    "yet! Due to this - \r\nTramel cannot find any data for generating the Report.",
    "Tramel konnte den Report nicht anzeigen. Es wurde noch kein Verzeichnis\r\nfür die geladenen Dateien "
    "angegeben! Deshalb - \r\nfindet Tramel keine Daten, aus denen der Report erstellt werden kann."};

const Bilingual kLowDiskSpace{
    "The drive specified for saving downloads data\r\nhas only a little amount of free diskspace.\r\nThis "
    "may cause some errors!",
    "Das Laufwerk, auf dem die Downloads gespeichert werden,\r\nhat nur noch wenig freien Speicherplatz.\r\n"
    "Dies kann zu Fehlern führen!"};

const Bilingual kChooseDirCaption{"choose &dir.", "Aus&wählen"};

std::string NoDirectoryQuestion(std::string_view configFileName, char lang) {
    const std::string_view head =
        IsGerman(lang)
            ? "Es wurde noch kein Verzeichnis für die geladenen Dateien angegeben!\r\nBitte geben Sie einen "
              "gültigen Pfad ein (falls er nicht existiert - wird er angelegt).\r\nFolgendes Verzeichnis "
              "verwenden:\r\n\"Tramel-Verzeichnis\" + results"
            : "No directory for saving the downloaded files specified yet!\r\nPlease type in a valid path "
              "(if "
              "not exists - it will be created).\r\nUse the following Directory:\r\n\"Tramel-directory\" + "
              "results";
    return std::string(head) + kPathSep + std::string(configFileName) + kPathSep + "  ?";
}

std::string TodoQuestion(long lineCount, std::string_view configFileName, char lang) {
    const std::string name = "\"" + std::string(configFileName) + "\" !\r\n";
    if (IsGerman(lang)) {
        return lineCount >= 2 ? "Es befinden sich " + std::to_string(lineCount) +
                                    " Dateien in der Warteliste von " + name + "Jetzt laden?"
                              : "Es befindet sich 1 Datei in der Warteliste von " + name + "Jetzt laden?";
    }
    return lineCount >= 2 ? "There are " + std::to_string(lineCount) + " files in the todo-list of " + name +
                                "Load them now?"
                          : "There is 1 file in the todo-list of " + name + "Load it now?";
}

const Bilingual kConfigurationCommand{"configuration", "Konfiguration"};
const Bilingual kShowReportCommand{"show report", "Report"};

const Bilingual kKindCaptions[5] = {{"warning", "Warnung"},
                                    {"error", "Fehler"},
                                    {"information", "Information"},
                                    {"confirmation", "Bestätigen"},
                                    {"message", "Mitteilung"}};
const Bilingual kYesCaption{"&yes", "&Ja"};
const Bilingual kNoCaption{"&no", "&Nein"};
const Bilingual kOkCaption{"&ok", "&OK"};
const Bilingual kCancelCaption{"&cancel", "&Abbrechen"};
const Bilingual kAskAgainCaption{"ask next time again ?", "nächstes Mal auch wieder fragen ?"};
const Bilingual kSelectionCaption{"Please choose...", "Auswahl"};
const Bilingual kLoadCaption{"&load", "&Laden"};
const Bilingual kProgressCaption{"progress ...", "Fortschritt ..."};

const Bilingual kInstallerKindCaptions[5] = {{"warning", "Warnung"},
                                             {"information", "Information"},
                                             {"error", "Fehler"},
                                             {"Tramel Installation", "Tramel Installation"},
                                             {"confirmation", "Bestätigen"}};
const Bilingual kInstallerProgressCaption{"copy", "Kopieren"};

std::string_view ControlText::In(TextSet set) const {
    switch (set) {
        case TextSet::BuiltIn:
            return builtIn;
        case TextSet::English:
            return english;
        case TextSet::German:
            return german;
    }
    return builtIn;
}

namespace {

using enum TextProperty;
constexpr std::string_view kMain = "Downloadform";

// Rows whose built-in English equals the switch's English repeat the text on purpose: the table then
// reads like the window, one row per control and property.
constexpr std::array kControlTexts{
    ControlText{kMain, "LaterCheckBox", Caption, "later", "later", "später"},
    ControlText{kMain, "LaterCheckBox", Hint, "load files now / push in todo-list",
                "load files now / push in todo-list", "jetzt laden / in Warteliste schieben"},
    ControlText{kMain, "AutocloseCheckBox", Caption, "autoclose", "autoclose", "autom."},
    ControlText{kMain, "AutocloseCheckBox", Hint, "terminate Tramel after download",
                "terminate Tramel after download", "automatisches Schließen nach Download"},
    ControlText{kMain, "Import", Hint, "Import from Browser or an URL", "Import from Browser or an URL",
                "Importieren vom Browser oder einer URL"},
    ControlText{kMain, "removeConnection", Hint, "decrease connections", "decrease connections",
                "weniger Verbindungen"},
    ControlText{kMain, "addConnection", Hint, "increase connections", "increase connections",
                "mehr Verbindungen"},
    ControlText{kMain, "ShowPopup2", Caption, "Options", "Options", "Optionen"},
    ControlText{kMain, "ShowPopup2", Hint, "extra options", "extra Options", "weiteres..."},
    ControlText{kMain, "configure1", Caption, "configure", "configure", "Konfiguration"},
    ControlText{kMain, "showlinks1", Caption, "imported links", "imported links", "importierte Links"},
    ControlText{kMain, "showpermanentlinks1", Caption, "permanent links", "permanent links",
                "permanente Links"},
    ControlText{kMain, "opensavedirectory1", Caption, "open save-directory", "open save-directory",
                "Verzeichnis öffnen"},
    ControlText{kMain, "ImportfromBrowser1", Caption, "Import from Browser", "Import from Browser",
                "Import vom Browser"},
    ControlText{kMain, "Importfromfile1", Caption, "Import from file", "Import from file",
                "Import aus Datei"},
    ControlText{kMain, "check", Caption, "re-check old download", "re-check old download",
                "alten Download überprüfen"},
    ControlText{kMain, "processtodolist1", Caption, "process todo-list", "process todo-list",
                "Warteliste verarbeiten"},
    ControlText{kMain, "cleartodolist1", Caption, "clear todo-list", "clear todo-list", "Warteliste löschen"},
    ControlText{kMain, "processpermanenttodolist1", Caption, "process permanent todo-list",
                "process permanent todo-list", "permanente Liste verarbeiten"},
    ControlText{kMain, "Image1", Hint, "click to connect to MARQUIL-Software...",
                "click to connect to MARQUIL-Software...",
                "klicken Sie, um die Seite von MARQUIL-Software aufzurufen.."},
    ControlText{kMain, "showreport2", Caption, "report ..", "show report..", "Report anzeigen.."},
    ControlText{kMain, "showreport1", Caption, "show report", "add new files", "..neue Dateien verwenden"},
    ControlText{kMain, "showreport1plus", Caption, "show report", "add new files",
                "..neue Dateien verwenden"},
    ControlText{kMain, "reportcreator1", Caption, "create all new", "all files", "..alle Dateien"},
    ControlText{kMain, "reportcreator1plus", Caption, "create all new", "all files", "..alle Dateien"},
    ControlText{kMain, "useexistingwindow1", Caption, "use existing window", "use existing window",
                "bestehendes Fenster nutzen"},
    ControlText{kMain, "useexistingwindow1plus", Caption, "use existing window", "use existing window",
                "bestehendes Fenster nutzen"},
    ControlText{kMain, "FileManagement1", Caption, "file-management", "FileManager", "DateiManager"},
    ControlText{kMain, "CloseFileManager1", Caption, "close FileManager", "close FileManager",
                "DateiManager schließen"},
    ControlText{kMain, "stayontop1", Caption, "window on top", "window on top", "immer im Vordergrund"},
    ControlText{kMain, "generateReport1", Caption, "generate Report...", "generate report..",
                "Report generieren.."},
    ControlText{kMain, "newfiles1", Caption, "..only new files", "..add new files",
                "..neue Dateien verwenden"},
    ControlText{kMain, "allfiles1", Caption, "..all files", "..all files", "..alle Dateien"},
    ControlText{kMain, "Help1", Caption, "Help", "Help  F1", "Hilfe  F1"},
    ControlText{kMain, "minimize1", Caption, "minimize", "minimize", "Minimieren"},
    ControlText{kMain, "close1", Caption, "close", "close", "Schließen"},
    ControlText{kMain, "configure2", Caption, "configuration", "configuration", "Konfiguration"},
    ControlText{kMain, "ListviewRetry", Caption, "retry", "retry", "Wiederholen"},
    ControlText{kMain, "ListviewCancel", Caption, "cancel", "cancel", "Abbrechen"},
    ControlText{kMain, "usepassword", Caption, "use password", "use login/password",
                "Login/Passwort benutzen"},
    // The two commands that stand in for the window menu entries.
    ControlText{kMain, "SystemConfigure", Caption, "configuration", "configuration", "Konfiguration"},
    ControlText{kMain, "SystemShowReport", Caption, "show report", "show report", "Report"},

    ControlText{"SkinInfo", "CloseButton", Caption, "&close", "&close", "&schließen"},
    ControlText{"SkinInfo", "TopLabel", Caption, "This graphic skin was created by :",
                "This graphic skin was created by :", "Diese Oberfläche wurde erstellt von :"},

    ControlText{"AddTypeForm", "AddTypeForm", Caption, "properties", "properties", "Eigenschaften"},
    ControlText{"AddTypeForm", "Label2", Caption, "Type(s) : (example: *.jpg;*tn*gif )",
                "Type(s) : (example: *.jpg;*tn*gif; )", "Typ(en) : (z.B.: *.jpg;*tn*gif; )"},
    ControlText{"AddTypeForm", "cancelButton", Caption, "cancel", "cancel", "Abbrechen"},

    ControlText{"LinkForm", "ListView1", Items, "URL|directory|name", "URL|directory|name",
                "URL|Verzeichnis|Name"},
    ControlText{"LinkForm", "LoadButton", Caption, "load", "load", "laden"},
    ControlText{"LinkForm", "addToList", Caption, "add", "add", "Hinzufügen"},
    ControlText{"LinkForm", "deleteButton", Caption, "delete", "delete", "Löschen"},
    ControlText{"LinkForm", "ActivatedCheckBox", Caption, "activated", "activated", "aktiviert"},

    ControlText{"NewLinkForm", "NewLinkForm", Caption, "properties", "properties", "Eigenschaften"},
    ControlText{"NewLinkForm", "TitleGroup", Caption, "Title", "Title", "Titel"},
    ControlText{"NewLinkForm", "DownloadGroup", Caption, "download", "download", "Download"},
    ControlText{"NewLinkForm", "checkURL", Caption, "open", "open", "öffnen"},
    ControlText{"NewLinkForm", "PostCheckBox", Caption, "use POST-method", "use POST-method",
                "POST-Methode verwenden"},
    ControlText{"NewLinkForm", "RefererLabel", Caption, "Reference URL:", "Reference URL:", "Referenz-URL:"},
    ControlText{"NewLinkForm", "checkRefURL", Caption, "open", "open", "öffnen"},
    ControlText{"NewLinkForm", "ModifiedCheckBox", Caption, "check modified", "check modified",
                "auf Änderung prüfen"},
    ControlText{"NewLinkForm", "LevelLabel", Caption, "Follow links to level", "Follow links to level",
                "Links folgen bis Ebene"},
    ControlText{"NewLinkForm", "mustcontainLabel", Caption,
                "..must contain string : ", "..must contain string : ", "..muss den Text enthalten : "},
    ControlText{"NewLinkForm", "ThumbsCheckBox", Caption, "load thumbnails", "load thumbnails",
                "Vorschaubilder laden"},
    ControlText{"NewLinkForm", "RangeGroup", Caption, "content range (bytes)", "content range (bytes)",
                "Bereich (Bytes)"},
    ControlText{"NewLinkForm", "fromLabel", Caption, "From:", "From:", "Ab:"},
    ControlText{"NewLinkForm", "RangeLabel", Caption, "Range:", "Range:", "Länge:"},
    ControlText{"NewLinkForm", "FromEndCheckBox", Caption, "from end", "from end", "vom Ende"},
    ControlText{"NewLinkForm", "SaveGroup", Caption, "save", "save", "Sichern"},
    ControlText{"NewLinkForm", "SaveLabel", Caption, "Directory:", "Directory:", "Verzeichnis:"},
    ControlText{"NewLinkForm", "OverwriteCheckBox", Caption, "overwrite", "overwrite", "Überschreiben"},
    ControlText{"NewLinkForm", "datedirCheckBox", Caption, "create datedir", "create datedir",
                "+ Datums-Verzeichnis"},
    ControlText{"NewLinkForm", "AuthorizationGroup", Caption, "authorization", "authorization", "Anmeldung"},
    ControlText{"NewLinkForm", "UsernameLabel", Caption, "user :", "user :", "Benutzer :"},
    ControlText{"NewLinkForm", "PasswordLabel", Caption, "password :", "password :", "Passwort :"},
    ControlText{"NewLinkForm", "SaveButton", Caption, "save", "save", "Speichern"},
    ControlText{"NewLinkForm", "CancelButton", Caption, "cancel", "cancel", "Abbrechen"},

    ControlText{"Downloadform2", "Label2", Caption, "connecting..", "connecting..", "verbinden.."},

    ControlText{"DateiForm", "DateiForm", Caption, "FileManager", "FileManager", "DateiManager"},
    ControlText{"DateiForm", "renameButton", Caption, "rename", "rename", "Umbenennen"},
    ControlText{"DateiForm", "deleteButton", Caption, "delete", "delete", "Löschen"},
    ControlText{"DateiForm", "ExportButton", Caption, "extended", "extended", "erweit."},
    ControlText{"DateiForm", "ReportButton", Caption, "report", "report", "Report"},

    ControlText{"RenameForm", "RenameForm", Caption, "rename", "rename", "Umbenennen"},
    ControlText{"RenameForm", "Label1", Caption, "Please type in the desired name :",
                "Please type in the desired name :", "Bitte geben Sie den gewünschten Namen ein :"},
    ControlText{"RenameForm", "Label2", Caption, "Please reload the page to view the changes !",
                "Please reload the page to view the changes !",
                "Bitte laden Sie die Seite neu, um die Änderungen zu sehen !"},
    ControlText{"RenameForm", "BitBtn1", Caption, "rename", "rename", "Umbenennen"},
    ControlText{"RenameForm", "BitBtn2", Caption, "cancel", "cancel", "Abbrechen"},

    ControlText{"ExportForm", "ExportForm", Caption, "select entries ...", "select entries ...",
                "Einträge festlegen..."},
    ControlText{"ExportForm", "ActionGroup", Caption, "action", "action", "Vorgang"},
    ControlText{"ExportForm", "ActionGroup", Items, "copy|move|delete", "copy|move|delete",
                "kopieren|verschieben|löschen"},
    ControlText{"ExportForm", "Label4", Caption,
                "available entries :", "available entries :", "vorhandene Einträge :"},
    ControlText{"ExportForm", "InternMoveCheckBox", Caption, "internal destination directory",
                "internal destination directory", "internes Ziel-Verzeichnis"},
    ControlText{"ExportForm", "Label2", Caption, "selection :", "selection :", "Auswahl :"},
    ControlText{"ExportForm", "Label1", Caption, "drive :", "drive :", "Laufwerk :"},
    ControlText{"ExportForm", "Button2", Caption, "cancel", "cancel", "Abbrechen"},
    ControlText{"ExportForm", "WeiterButton", Caption, "proceed >", "proceed >", "Weiter >"},
    ControlText{"ExportForm", "show1", Caption, "show (HTML)", "show (HTML)", "Anzeigen (HTML)"},
    ControlText{"ExportForm", "openDir1", Caption, "open directory", "open directory", "Verzeichnis öffnen"},
    ControlText{"ExportForm", "ACDseeview1", Caption, "show (pics)", "show (pics)", "Anzeigen (Bilder)"},
    ControlText{"ExportForm", "viewvideos1", Caption, "show (videos)", "show (videos)", "Anzeigen (Videos)"},
    ControlText{"ExportForm", "allentries1", Caption, "... all entries", "... all entries",
                "... alle Einträge"},
    ControlText{"ExportForm", "help1", Caption, "Help  F1", "Help  F1", "Hilfe  F1"},

    ControlText{"exportsearchform", "exportsearchform", Caption, "selection by ...", "selection by ...",
                "Auswahl nach ..."},
    ControlText{"exportsearchform", "Label1", Caption,
                "... included text :", "... included text :", "... enthaltenem Text :"},
    ControlText{"exportsearchform", "Label2", Caption, "Include :", "Include :", "Einbeziehen :"},
    ControlText{"exportsearchform", "RadioButton1", Caption, "all entries", "all entries", "alle Einträge"},
    ControlText{"exportsearchform", "RadioButton2", Caption, "only selected", "only selected",
                "nur gewählte"},
    ControlText{"exportsearchform", "OKButton", Caption, "start", "start", "Start"},
    ControlText{"exportsearchform", "CancelButton", Caption, "cancel", "cancel", "Abbrechen"},

    ControlText{"Form1", "Form1", Caption, "Configuration", "Configuration", "Konfiguration"},
};

}  // namespace

std::span<const ControlText> ControlTexts() {
    return kControlTexts;
}

std::string_view HelpFileName(char lang) {
    return IsGerman(lang) ? "Tramel-D.hlp" : "tramel.hlp";
}

}  // namespace tramel
