/*
 * Supplies the installer's wording in English and German. Fixed texts are Bilingual constants from
 * which the caller picks a language, while texts with a path, name or reason inserted are built by
 * functions that test IsGerman and return a finished string. The flow passes the same language
 * character to both kinds, so one run stays in one language.
 */
#include "install/SetupTexts.h"

#include "ui/InstallerLayout.h"

namespace tramel {

namespace {

// A std::string rather than a view, so that it can be joined with + to the literals around it. It
// is set up at program start, so the functions using it should not be called from another file's
// static initialisers.
const std::string kBreak(kInstallerLineBreak);

}  // namespace

std::string DamagedArchiveMessage(std::string_view installerName, std::string_view makerSite, char lang) {
    // The views are copied first because a string_view cannot be joined to a string with +.
    const std::string name(installerName), site(makerSite);
    if (IsGerman(lang))
        return "'" + name + "' ist beschädigt !" + kBreak + kBreak + "Bitte laden Sie unter '" + site +
               "' die" + kBreak + "neueste Version von 'Tramel'!";
    // The two languages break their lines at different places, so each return carries its own
    // breaks.
    return "'" + name + "' is damaged !" + kBreak + kBreak + "Please go to '" + site + "'" + kBreak +
           "and obtain the latest version of 'Tramel' ! ";
}

std::string CannotCreateMessage(std::string_view temporaryFile, char lang) {
    const std::string file(temporaryFile);
    if (IsGerman(lang))
        return "Schreibzugriff für " + file + " war nicht möglich!" + kBreak +
               "Die Installation wird abgebrochen!";
    return "Could not create file " + file + " !" + kBreak + "Installation will be aborted now !";
}

// The text carries no line breaks of its own, unlike the two messages before it.
std::string RetryMemberMessage(std::string_view name, char lang) {
    const std::string file(name);
    if (IsGerman(lang))
        return "Die Datei '" + file +
               "' kann nicht erstellt werden! Möglicherweise existiert die Datei und wird im Moment von "
               "Windows benutzt. Bitte beenden Sie das Programm und versuchen Sie es nochmal!";
    return "Cannot create the file '" + file +
           "'. Possibly the file exists and is in use by Windows. Please close the application and try "
           "again.";
}

// English comes first and German second in each pair; swapping them would show the wrong language.
const Bilingual kCopyingFiles{"Copying files...", "Dateien werden kopiert..."};
const Bilingual kRetryMemberCaption{"try again", "nochmal..."};
const Bilingual kInstallationCancelled{"Installation cancelled!", "Die Installation wird abgebrochen!"};

// The breaks are written out as \n\r because kBreak cannot be spliced between literals; two in a
// row leave an empty line. Adjacent pieces are joined without a gap, so a space between words must
// stand inside one of them.
const Bilingual kWelcome{
    "Welcome to Tramel-Installation!\n\r\n\rThis will setup all required files for working with MARQUIL's "
    "Tramel.",
    "Willkommen bei der Installation von MARQUIL's Tramel !\n\r\n\rDieses Programm wird alle notwendigen "
    "Dateien auf Ihre\n\rFestplatte kopieren und Einstellungen treffen, damit 'Tramel'\n\rordnungsgemäß "
    "funktioniert."};

// The dialog counts the lines it is given, so the terms are broken into lines of their own.
const Bilingual kLicenceTerms{
    "Licence terms\n\r\n\rTramel is given to you as it is, without any warranty.\n\rYou may use it and pass "
    "it on "
    "unchanged and free of charge.\n\rThe maker is not liable for any damage or loss of data\n\rcaused by "
    "its use. "
    "Downloaded pages remain the property\n\rof their authors.\n\r\n\rDo you agree to these terms?",
    "Lizenzbedingungen\n\r\n\rTramel wird Ihnen so überlassen, wie es ist, ohne jede Gewährleistung.\n\rSie "
    "dürfen "
    "es benutzen und unverändert und kostenlos weitergeben.\n\rDer Hersteller haftet nicht für Schäden oder "
    "Datenverluste\n\rdurch seine Benutzung. Geladene Seiten bleiben Eigentum\n\rihrer Autoren.\n\r\n\rSind "
    "Sie mit "
    "diesen Bedingungen einverstanden?"};

// Shown after any answer to the terms other than Yes.
const Bilingual kLicenceNotAccepted{
    "Installation aborted !\n\r\n\r(Licence Agreement not accepted)",
    "Installation abgebrochen !\n\r\n\r(Einverständnis mit Lizenz-Abkommen fehlt)"};
const Bilingual kAbortedByUser{"Installation aborted by user!", "Installation vom Nutzer abgebrochen!"};
// The size is spelled out in both languages and does not follow kInstallationBytes, so a new limit
// has to be entered here too.
const Bilingual kNotEnoughSpace{
    "There is not enough free space on that disk !\n\rYou'll need about 1.0MB of free space !",
    "Es  ist nicht genügend freier Speicher auf diesem Laufwerk vorhanden !\n\rEs wir ungefähr 1,0MB "
    "benötigt !"};
// The user picks the parent folder: choosing "/opt" installs into "/opt/Tramel".
const Bilingual kChooseInstallDirectory{
    "Choose Install Directory : \n\r(Dir. 'Tramel' will be created automatically):",
    "Installations-Verzeichnis : \n\r(das Verzeichnis 'Tramel' wird automatisch erstellt):"};

// Expects the base without a closing separator, as SetupFlow prepares it: "/opt" is shown as
// "/opt/Tramel/". The folder name is part of the text here and in the next two functions, so it
// must be kept in step with kProgramFolder.
std::string WhichDirectoryQuestion(std::string_view base, char lang) {
    const std::string b(base);
    if (IsGerman(lang)) return "Welches Verzeichnis?" + kBreak + "Installieren in " + b + "/Tramel/ ?";
    return "Which directory?" + kBreak + "Installation in " + b + "/Tramel/ ?";
}

// In the installation flow, Yes accepts the update and any other answer leads to the folder
// browser.
std::string ContainsDataWarning(std::string_view base, char lang) {
    const std::string b(base);
    if (IsGerman(lang))
        return "'" + b + "/Tramel/' enthält Daten!" + kBreak +
               "Sollen diese mit den aktuellen Werten überschrieben werden (andernfalls kann" + kBreak +
               "'Tramel' in einem anderen Verzeichnis installiert werden) !";
    return "'" + b + "/Tramel/' contains data!" + kBreak +
           "This will update your files (otherwise you can install Tramel in another directory) !";
}

std::string InstallInQuestion(std::string_view base, char lang) {
    const std::string b(base);
    // The parentheses are needed: + binds tighter than ?:, so without them the path would be added
    // to the English text only.
    return (IsGerman(lang) ? "Installieren in " : "Installation in ") + b + "/Tramel/ ?";
}

// An empty reason leaves an empty line between the two sentences.
std::string CannotStartMessage(std::string_view program, std::string_view why, char lang) {
    const std::string p(program), reason(why);
    if (IsGerman(lang))
        return "Das Programm " + p + " konnte nicht gestartet werden:" + kBreak + reason + kBreak +
               "Die Installation ist nicht abgeschlossen!";
    return "The program " + p + " could not be started:" + kBreak + reason + kBreak +
           "The installation is not complete!";
}

const Bilingual kInstallButton{"&install", "&Installieren"};

}  // namespace tramel
