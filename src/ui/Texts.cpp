/*
 * Holds the program's wording in English and German. Fixed messages and captions are pairs with
 * the English text first, and two functions build questions around a configuration name and a
 * count. The windows' controls take their wording from one table, handed out by ControlTexts, in
 * which a row carries three texts and ControlText::In picks one by text set. The questions and the
 * help file name choose by a language character instead, with English for whatever IsGerman does
 * not accept. Nothing here shows a window or keeps state that changes.
 */
#include "ui/Texts.h"

#include <array>

#include "platform/Paths.h"

namespace tramel {

// Neighbouring literals are joined without anything between them, so the space at the end of a
// piece is what separates "close" from "other". The text has no line breaks of its own, and
// wrapping is left to whatever shows it. The umlauts stand in narrow literals, so saving this
// source in another encoding can change the bytes the program displays.
const Bilingual kStartFailed{
    "Starting of \"Tramel\" failed! The program needs more of free RAM-space for working! Please close "
    "other programs and windows and then try again!",
    "Der Start von \"Tramel\" ist fehlgeschlagen! Das Programm benötigt mehr freien Arbeitsspeicher! "
    "Bitte schließen Sie andere Programme und Fenster und versuchen Sie es dann erneut!"};

// Both languages break into three lines at the CR LF pairs, wherever the source happens to split
// the literals. The space before the second pair belongs to the text. When rewording, move the
// breaks along with the words, as the line lengths come from them and not from the layout in this
// source.
const Bilingual kReportWithoutDirectory{
    "Tramel could'nt show the Report. There is no directory\r\nfor saving the downloaded files specified "
    "yet! Due to this - \r\nTramel cannot find any data for generating the Report.",
    "Tramel konnte den Report nicht anzeigen. Es wurde noch kein Verzeichnis\r\nfür die geladenen Dateien "
    "angegeben! Deshalb - \r\nfindet Tramel keine Daten, aus denen der Report erstellt werden kann."};

// Again three lines in both languages. The German text has a line break at the end of a literal,
// so the next piece starts a new line without a leading space.
const Bilingual kLowDiskSpace{
    "The drive specified for saving downloads data\r\nhas only a little amount of free diskspace.\r\nThis "
    "may cause some errors!",
    "Das Laufwerk, auf dem die Downloads gespeichert werden,\r\nhat nur noch wenig freien Speicherplatz.\r\n"
    "Dies kann zu Fehlern führen!"};

// In Windows captions "&" marks the next letter as the access key and is not shown itself: here D
// in English and W in German. The key belongs to the wording, so a new translation has to place
// its own "&".
const Bilingual kChooseDirCaption{"choose &dir.", "Aus&wählen"};

// Builds the question whether the default directory should be used. The function neither works out
// nor creates that directory: the quoted program directory and the "+" are literal text for the
// reader. Whoever acts on a yes must therefore build the same path separately, and a change to the
// folder name "results" has to be made there as well as in both languages here.
std::string NoDirectoryQuestion(std::string_view configFileName, char lang) {
    // A view is enough, since both branches are string literals that live as long as the program.
    // Both heads end in "results" without a separator, which lets the return below finish the path
    // the same way for either language.
    const std::string_view head =
        IsGerman(lang)
            ? "Es wurde noch kein Verzeichnis für die geladenen Dateien angegeben!\r\nBitte geben Sie einen "
              "gültigen Pfad ein (falls er nicht existiert - wird er angelegt).\r\nFolgendes Verzeichnis "
              "verwenden:\r\n\"Tramel-Verzeichnis\" + results"
            : "No directory for saving the downloaded files specified yet!\r\nPlease type in a valid path "
              "(if "
              "not exists - it will be created).\r\nUse the following Directory:\r\n\"Tramel-directory\" + "
              "results";
    // With the configuration name "main" and "/" as the separator, the last line reads
    // "Tramel-directory" + results/main/  ? with the first part in quotes. The head is made a
    // std::string first so that the following pieces are appended to a string. The two spaces keep
    // the question mark from looking like part of the path.
    return std::string(head) + kPathSep + std::string(configFileName) + kPathSep + "  ?";
}

std::string TodoQuestion(long lineCount, std::string_view configFileName, char lang) {
    // This middle part is the same in both languages, so it is built once. It ends with CR LF,
    // which puts the closing question on its own line, and the sentences below must not add a
    // break themselves.
    const std::string name = "\"" + std::string(configFileName) + "\" !\r\n";
    if (IsGerman(lang)) {
        // The verb changes with the number too ("befinden", "befindet"), so the two cases are
        // whole sentences and not one sentence with a number put in. The closing question is the
        // same for both.
        return lineCount >= 2 ? "Es befinden sich " + std::to_string(lineCount) +
                                    " Dateien in der Warteliste von " + name + "Jetzt laden?"
                              : "Es befindet sich 1 Datei in der Warteliste von " + name + "Jetzt laden?";
    }
    // In English the closing question differs as well, "them" against "it". The + binds tighter
    // than ?:, so each branch is a complete text and needs no brackets.
    return lineCount >= 2 ? "There are " + std::to_string(lineCount) + " files in the todo-list of " + name +
                                "Load them now?"
                          : "There is 1 file in the todo-list of " + name + "Load it now?";
}

// An entry is found by its position alone, so the order is part of the meaning: 0 warning, 1
// error, 2 information, 3 confirmation, 4 message. Inserting or sorting entries would put the
// wrong title on a message without any complaint from the compiler. A sixth entry does need the
// bound changed, or the array does not compile.
const Bilingual kKindCaptions[5] = {{"warning", "Warnung"},
                                    {"error", "Fehler"},
                                    {"information", "Information"},
                                    {"confirmation", "Bestätigen"},
                                    {"message", "Mitteilung"}};
// The access keys differ by language, Y in English and J in German. Among the captions for yes,
// no, ok, cancel and load no letter occurs twice within a language, so they can stand together in
// one dialog. A new caption beside them should take a free letter.
const Bilingual kYesCaption{"&yes", "&Ja"};
// N serves both languages.
const Bilingual kNoCaption{"&no", "&Nein"};
// O serves both languages; the German text differs only in its capitals.
const Bilingual kOkCaption{"&ok", "&OK"};
// C in English, A in German, following the first letter of each word.
const Bilingual kCancelCaption{"&cancel", "&Abbrechen"};
// Has no "&" and so no access key in either language. The space before the question mark is part
// of the text.
const Bilingual kAskAgainCaption{"ask next time again ?", "nächstes Mal auch wieder fragen ?"};
// The two texts are not literal translations: the English one asks the user to choose, the German
// one just names the selection. Changing one does not call for the same change in the other.
const Bilingual kSelectionCaption{"Please choose...", "Auswahl"};
// L serves both languages, which leaves the letters of the yes, no, ok and cancel captions free.
const Bilingual kLoadCaption{"&load", "&Laden"};
// The installer has a progress caption of its own further down, so a change here does not reach
// it.
const Bilingual kProgressCaption{"progress ...", "Fortschritt ..."};

// Same idea as kKindCaptions but in another order: information is 1 and error is 2 here, the other
// way round there, and position 3 holds the installer's own title, with confirmation moved to 4.
// An index meant for one table must never be used on the other; a 1 would turn an error into an
// information.
const Bilingual kInstallerKindCaptions[5] = {{"warning", "Warnung"},
                                             {"information", "Information"},
                                             {"error", "Fehler"},
                                             {"Tramel Installation", "Tramel Installation"},
                                             {"confirmation", "Bestätigen"}};
// Names the copying itself, unlike the general wording of kProgressCaption.
const Bilingual kInstallerProgressCaption{"copy", "Kopieren"};

// Picks this row's wording for one text set. The result is a view, not a copy; for rows of the
// table below it points at string literals and stays valid for the whole run. The sets are
// independent texts, so the built-in one is no substitute for the English one: the caption of
// FileManagement1 is "file-management", "FileManager" or "DateiManager".
std::string_view ControlText::In(TextSet set) const {
    // There is no default branch, so a compiler that checks switches over enumerations can warn
    // when a new text set is added and not handled here.
    switch (set) {
        case TextSet::BuiltIn:
            return builtIn;
        // Often equal to the built-in text, but not in every row: Help1 has "Help" built in and
        // "Help  F1" here.
        case TextSet::English:
            return english;
        // A row always has a German text, even where it equals the English one, as with "URL:", so
        // no fallback is needed here.
        case TextSet::German:
            return german;
    }
    // Reached only by a value outside the three named sets, for example one cast from a number.
    // The function still has to return something then, and the built-in wording is used.
    return builtIn;
}

namespace {

using enum TextProperty;
// The first entry of a row is the window, the second the control, the third the property. A
// control name alone is not enough to find a text: "Label1" occurs in several windows, and
// LaterCheckBox has both a Caption and a Hint. No combination of the three occurs twice in the
// table, and nothing checks this, so look for an existing row before adding one. These strings are
// keys and not wording; they must not be translated or tidied.
constexpr std::string_view kMain = "Downloadform";
// "Form1" is also used as a control name in this window's first row, where it gives the caption of
// the window itself; AddTypeForm, RenameForm and others do the same. Rows with the property Items
// hold several entries in one string, parted by "|". The three texts of such a row must keep the
// same number and order of entries, as in "copy|move|delete" and "kopieren|verschieben|löschen",
// so that an entry keeps its position in every language.
constexpr std::string_view kConfig = "Form1";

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
    ControlText{kMain, "pauserun1", Caption, "pause the run", "pause the run", "Lauf anhalten"},
    ControlText{kMain, "bandwidth1", Caption, "bandwidth limit...", "bandwidth limit...",
                "Bandbreite begrenzen..."},
    ControlText{kMain, "opencopy1", Caption, "open the copy", "open the copy", "Kopie öffnen"},
    ControlText{kMain, "generateReport1", Caption, "generate Report...", "generate report..",
                "Report generieren.."},
    ControlText{kMain, "newfiles1", Caption, "..only new files", "..add new files",
                "..neue Dateien verwenden"},
    ControlText{kMain, "allfiles1", Caption, "..all files", "..all files", "..alle Dateien"},
    ControlText{kMain, "Help1", Caption, "Help", "Help  F1", "Hilfe  F1"},
    ControlText{kMain, "minimize1", Caption, "minimize", "minimize", "Minimieren"},
    ControlText{kMain, "close1", Caption, "close", "close", "Schließen"},
    ControlText{kMain, "configure2", Caption, "configuration", "configuration", "Konfiguration"},
    ControlText{kMain, "testskin1", Caption, "test skin", "test skin", "Skin testen"},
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

    ControlText{kConfig, "Form1", Caption, "Configuration", "Configuration", "Konfiguration"},
    ControlText{kConfig, "TabSheet1", Caption, "Import", "Import", "Import"},
    ControlText{kConfig, "TabSheet2", Caption, "config", "config", "Konfiguration"},
    ControlText{kConfig, "TabSheet4", Caption, "import", "import", "Import"},
    ControlText{kConfig, "TabSheet5", Caption, "download", "download", "Download"},
    ControlText{kConfig, "TabSheet11", Caption, "common", "common", "Allgemein"},
    ControlText{kConfig, "TabSheet9", Caption, "types", "types", "Dateitypen"},
    ControlText{kConfig, "TabSheet6", Caption, "save", "save", "Sichern"},
    ControlText{kConfig, "TabSheet7", Caption, "finish", "finish", "Beenden"},
    ControlText{kConfig, "TabSheet10", Caption, "misc.", "misc.", "Sonstiges"},
    ControlText{kConfig, "TabSheet15", Caption, "report", "report", "Report"},
    ControlText{kConfig, "Label1", Caption, "URL:", "URL:", "URL:"},
    ControlText{kConfig, "Label3", Caption, "Title:", "Title:", "Titel:"},
    ControlText{kConfig, "getall", Caption, "get all from browser", "get all from browser",
                "alles vom Browser holen"},
    ControlText{kConfig, "VersionLabel", Caption, "Version 2.00 (18.10.2001)", "Version 2.00 (18.10.2001)",
                "Version 2.00 (18.10.2001)"},
    ControlText{kConfig, "Label20", Caption, "Follow links to level", "max. Link-Level", "max. Linktiefe"},
    ControlText{kConfig, "FromBrowserCheckbox", Caption, "from Browser", "from Browser", "vom Browser"},
    ControlText{kConfig, "browserGroup", Caption, "get page", "get page", "Seite importieren"},
    ControlText{kConfig, "browserGroup", Items, "from browser|from net", "from browser|from net",
                "vom Browser|aus dem Netz"},
    ControlText{kConfig, "BrowserLabel", Caption, "Browser :", "Browser :", "Browser :"},
    ControlText{kConfig, "ThumbsCheckbox", Caption, "Load Thumbnails", "load Thumbnails",
                "Vorschaubilder laden"},
    ControlText{kConfig, "ScriptsCheckbox", Caption, "load scripts", "load scripts", "Skripte laden"},
    ControlText{kConfig, "LoadOnceCheckbox", Caption, "load each address once", "load each address once",
                "jede Adresse nur einmal laden"},
    ControlText{kConfig, "OnlyServerCheckBox", Caption, "Only on same server",
                "Import limited to server only", "auf Server begrenzter Import"},
    ControlText{kConfig, "ConvToHTMLCheckBox", Caption,
                "convert '.pl' and '.cgi' or 'exe' and 'dll' to '.html'", "convert endings to HTML",
                "Endungen zu HTML konvertieren"},
    ControlText{kConfig, "usePasswordCheckBox", Caption, "use login/password", "use login/password",
                "Login/Passwort benutzen"},
    ControlText{kConfig, "ShowDirCheckBox", Caption, "show directory", "show directory",
                "Verzeichnis öffnen"},
    ControlText{kConfig, "Label2", Caption, "simultaneous connections", "simultaneous connections",
                "gleichzeitige Verbindungen"},
    ControlText{kConfig, "SaveAbortedsCheckBox", Caption, "save aborted links", "save aborted links",
                "abgebrochene Links merken"},
    ControlText{kConfig, "PauseLabel", Caption, "ms pause after each file", "ms pause after each file",
                "ms Pause nach jeder Datei"},
    ControlText{kConfig, "PerServerLabel", Caption, "connections per server", "connections per server",
                "Verbindungen je Server"},
    ControlText{kConfig, "RandomPauseLabel", Caption, "ms random pause per server",
                "ms random pause per server", "ms zufällige Pause je Server"},
    ControlText{kConfig, "RobotsCheckBox", Caption, "obey robots.txt", "obey robots.txt",
                "robots.txt beachten"},
    ControlText{kConfig, "MaxKBpsLabel", Caption, "kB/s at most for the run (0: no limit)",
                "kB/s at most for the run (0: no limit)", "kB/s höchstens für den Lauf (0: unbegrenzt)"},
    ControlText{kConfig, "ConnectTimeoutLabel", Caption, "seconds to connect", "seconds to connect",
                "Sekunden für den Verbindungsaufbau"},
    ControlText{kConfig, "LowSpeedLimitLabel", Caption, "bytes/s at least ...", "bytes/s at least ...",
                "Bytes/s mindestens ..."},
    ControlText{kConfig, "LowSpeedTimeLabel", Caption, "... within seconds", "... within seconds",
                "... innerhalb von Sekunden"},
    ControlText{kConfig, "Label4", Caption, "times try broken/unfinished links again",
                "times try broken/unfinished links again", "Wiederholungen der abgebrochenen Downloads"},
    ControlText{kConfig, "RefererCheckBox", Caption, "transmit reference URL", "transmit reference URL",
                "Referenz-URL übermitteln"},
    ControlText{kConfig, "ModifiedCheckBox", Caption, "check for modified size", "check for modified size",
                "Größe überprüfen"},
    ControlText{kConfig, "LittlePicsCheckbox", Caption, "avoid gifs < 5kB", "avoid gifs < 5kB",
                "'gifs' < 5kB nicht laden"},
    ControlText{kConfig, "MaxDocumentLabel", Caption, "kB largest file", "kB largest file",
                "kB größte Datei"},
    ControlText{kConfig, "MaxPageLabel", Caption, "kB largest page followed", "kB largest page followed",
                "kB größte verfolgte Seite"},
    ControlText{kConfig, "RetryAfterLabel", Caption, "seconds longest wait a server asks",
                "seconds longest wait a server asks", "Sekunden längste vom Server erbetene Pause"},
    ControlText{kConfig, "Label14", Caption, "connection retry", "times try broken/unfinished links again",
                "Wiederholungen der abgebrochenen Downloads"},
    ControlText{kConfig, "Label15", Caption, "seconds rest time", "seconds rest time", "Sekunden Ruhezeit"},
    ControlText{kConfig, "FTPResponseLabel", Caption, "seconds to wait for an answer",
                "seconds to wait for an answer", "Sekunden Wartezeit auf eine Antwort"},
    ControlText{kConfig, "addType", Caption, "add", "add", "Hinzufügen"},
    ControlText{kConfig, "deleteType", Caption, "delete", "delete", "Löschen"},
    ControlText{kConfig, "typeProperties", Caption, "properties", "properties", "Eigenschaften"},
    ControlText{kConfig, "AvoidCGIBINCheckBox", Caption, "avoid 'cgi-bin'", "avoid 'cgi-bin'",
                "'cgi-bin' ausschließen"},
    ControlText{kConfig, "Label5", Caption, "Directory :", "Directory:", "Verzeichnis:"},
    ControlText{kConfig, "DateDirCheckBox", Caption, "save with date-dir", "save with date-dir",
                "+ Datums-Verzeichnis"},
    ControlText{kConfig, "SaveBrokenCheckBox", Caption, "save broken links", "save broken links",
                "abgebrochene Downloads sichern"},
    ControlText{kConfig, "OverwriteCheckBox", Caption, "overwrite files", "overwrite files", "Überschreiben"},
    ControlText{kConfig, "NonFollowedHTMLCheckBox", Caption, "generate Page for each non followed Link",
                "generate page for links not imported", "Seite für nicht importierte Links generieren"},
    ControlText{kConfig, "CacheCheckbox", Caption, "use Cache", "cache files",
                "Dateien zwischenspeichern (Cache)"},
    ControlText{kConfig, "DeleteScriptCheckbox", Caption, "remove JavaScript", "remove JavaScript",
                "JavaScript entfernen"},
    ControlText{kConfig, "AutocloseCheckBox", Caption, "autoclose", "autoclose", "automatisch schließen"},
    ControlText{kConfig, "ReportCheckBox", Caption, "show report ", "show report", "Zusammenfassung zeigen"},
    ControlText{kConfig, "beepCheckbox", Caption, "play signal when finished", "play signal when finished",
                "Sound bei Abschluß"},
    ControlText{kConfig, "Label24", Caption, "Skin :", "Skin :", "Skin (Oberfläche):"},
    ControlText{kConfig, "addSkinButton", Caption, "add Skin [local]", "add Skin [local]",
                "hinzufügen [lokal]"},
    ControlText{kConfig, "OnlineSkinsButton", Caption, "choose new Skin [online]", "choose new Skin [online]",
                "hinzufügen [online]"},
    ControlText{kConfig, "ListColorCheckBox", Caption, "List in standard color", "list in standard color",
                "Liste in Standard-Farbe"},
    ControlText{kConfig, "StayOnTopCheckBox", Caption, "stay on top", "window on top",
                "immer im Vordergrund"},
    ControlText{kConfig, "SavePosCheckBox", Caption, "Save Window Position", "save window position",
                "Fensterposition sichern"},
    ControlText{kConfig, "RunStripCheckBox", Caption, "show the run strip", "show the run strip",
                "Leiste des Laufs zeigen"},
    ControlText{kConfig, "LogCompButton", Caption, "compr. logfile", "comp. logfile", "Log-Datei kompr."},
    ControlText{kConfig, "ExportButton", Caption, "export / delete data", "export / delete",
                "Exportieren / Löschen"},
    ControlText{kConfig, "InfoTextButton", Caption, "show infotext", "show infotext", "Infotext anzeigen"},
    ControlText{kConfig, "ProxyCheckBox", Caption, "use Proxy Server", "use Proxy-Server",
                "Zugriff über Proxy-Server"},
    ControlText{kConfig, "SaveSpecialProxyCheckBox", Caption, "save only in this configuration",
                "save only in this configuration", "nur für diese Konfiguration speichern"},
    ControlText{kConfig, "LoadMainProxiesButton", Caption, "load main proxy configuration",
                "load main proxy configuration", "Haupt-Proxy-Konfiguration laden"},
    ControlText{kConfig, "FrameGroup", Items, "left|right", "left|right", "links|rechts"},
    ControlText{kConfig, "Label6", Caption, "Fontsize:", "Fontsize :", "Schriftgröße :"},
    ControlText{kConfig, "Label13", Caption, "Group:", "Group:", "Gruppe:"},
    ControlText{kConfig, "SlideShowCheckBox", Caption, "create SlideShow", "create Slideshow",
                "Slideshow generieren"},
    ControlText{kConfig, "Label21", Caption, "Interval (sec):", "Interval (sec):", "Intervall (s):"},
    ControlText{kConfig, "SlideThumbsCheckBox", Caption, "add thumbnails", "include thumbs",
                "Vorschaubilder inkl."},
    ControlText{kConfig, "ExistingBrowserCheckBox", Caption, "use existing Browser window",
                "use existing Browser window", "geöffnetes Browser-Fenster nutzen"},
    ControlText{kConfig, "BackLabel", Caption, "background", "background", "Hintergrund"},
    ControlText{kConfig, "LinkPanel", Caption, "links", "links", "Links"},
    ControlText{kConfig, "ActivePanel", Caption, "active", "active", "aktiv"},
    ControlText{kConfig, "VisitedPanel", Caption, "visited", "visited", "besucht"},
    ControlText{kConfig, "TextPanel", Caption, "text", "text", "Text"},
    ControlText{kConfig, "SaveCfg", Caption, "Save CFG", "Save CFG", "Sichern"},

    ControlText{"AddTypeForm", "Label1", Caption, "Name :", "Name :", "Name :"},
    ControlText{"AddTypeForm", "OKButton", Caption, "OK", "OK", "OK"},
};

}  // namespace

// Gives callers the table, which is otherwise out of reach in the unnamed namespace. The rows of
// one window are not always together: AddTypeForm has some near the top and two more at the very
// end. Code that looks for a window's texts must therefore go through the whole span and not stop
// at the first row of another window.
std::span<const ControlText> ControlTexts() {
    // The span refers to the constant array itself, so nothing is copied and it stays valid as
    // long as the program runs. Its length comes from the number of rows, which std::array
    // deduces, so a new row needs no count to be updated.
    return kControlTexts;
}

// Gives the bare file name of the help page, with no folder; the caller has to add the place where
// the help files lie. Any language other than German gets the English page.
std::string_view HelpFileName(char lang) {
    // The two names differ by "-d" and must match the installed help files. Both are literals, so
    // the returned view does not expire.
    return IsGerman(lang) ? "Tramel-d.htm" : "Tramel.htm";
}

}  // namespace tramel
