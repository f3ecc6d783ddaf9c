/*
 * Uninstalls the program once the user has confirmed. RunProgramRemoval takes away the menu
 * entries, file class and settings first, then the files, skins and configurations, and offers the
 * results last. The running program's own folder is left to a helper, which is copied out before
 * the files are deleted and started at the very end. A failed removal does not stop the run, and
 * only the menu entries report one.
 */
#include <stdlib.h>

#include <filesystem>

#include "files/FileTree.h"
#include "install/RegistrationTexts.h"
#include "install/SetupRegistration.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"
#include "platform/KeyringStore.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

// The files the program and its installer put into its directories.
constexpr std::string_view kProgramFiles[] = {
    "Tramel.htm",   "Tramel-d.htm", "Tramel.hlp",  "Tramel-d.hlp",     "Tramel.gid",
    "Tramel-d.gid", "tramel.gif",   "default.trc", kWindowProgramName, kBrowserHostName};
constexpr std::string_view kProgramPatterns = "*.log;*.htm";
// Every default configuration either language's setup may have written.
constexpr std::string_view kConfigurationFiles[] = {
    "extract pictures.trc", "Bilder extrahieren.trc", "extract movies.trc", "Animationen extrahieren.trc",
    "extract sounds.trc",   "Sounds extrahieren.trc", "import site.trc",    "Seite importieren.trc"};
constexpr std::string_view kSkinsFolder = "skins";
constexpr std::string_view kResultsFolder = "results";

// Removes the file or link `path` (a link is never followed); false only when it is there and stays.
bool RemoveFile(const fs::path& path) {
    // symlink_status looks at the link itself, so a link to a directory is removed while a real
    // directory is refused. A missing file counts as success, since fs::remove then sets no error.
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(path, error))) return false;
    fs::remove(path, error);
    return !error;
}

void RemoveIfEmpty(const fs::path& dir) {
    std::error_code ignored;
    // On an error is_empty gives false, so a folder that cannot be read stays.
    if (!fs::is_symlink(dir, ignored) && fs::is_empty(dir, ignored)) fs::remove(dir, ignored);
}

void DeleteProgramGroup(const RegistrationRun& run, Prompter& prompter) {
    // Both removals run before the test, so a failure of the first does not skip the second.
    const bool program = RemoveFile(run.places.menuGroup / kMenuEntry);
    const bool help = RemoveFile(run.places.menuGroup / kHelpEntry);
    if (!program || !help)
        prompter.MessageDialog(CannotDeleteGroupMessage(kMenuGroup), MsgKind::Information, run.lang, mbOK);
}

// The template is the empty file the setup made; one the user filled in is the user's.
void UnregisterFileClass(const RegistrationRun& run) {
    RemoveFile(run.places.applications / kFileClassEntry);
    RemoveFile(run.places.MimePackage());
    const fs::path templateFile = run.places.templates / kTemplateName;
    // A link is kept, and so is a file whose size cannot be read, as file_size then gives the
    // largest value instead of 0.
    std::error_code error;
    if (fs::is_regular_file(fs::symlink_status(templateFile, error)) &&
        fs::file_size(templateFile, error) == 0)
        RemoveFile(templateFile);
}

void UnregisterUninstall(const RegistrationRun& run) {
    RemoveFile(run.places.menuGroup / kUninstallEntry);
    // The group can only be empty here if DeleteProgramGroup has already taken out its two
    // entries, so this step comes after it.
    RemoveIfEmpty(run.places.menuGroup);
}

void DeleteProgramSettings(const RegistrationRun& run) {
    RemoveFile(run.places.settingsFile);
    RemoveFile(run.places.keyFile);
    KeyringStore().Erase();
    RemoveIfEmpty(run.places.settingsFile.parent_path());
}

// The helper goes to a private folder of its own, for the program's directory is deleted behind it.
fs::path MoveHelperToTemporaryFolder(const fs::path& programFolder) {
    const fs::path member = programFolder / kRemovalHelperMember;
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(member, error))) return {};
    std::string pattern = (fs::temp_directory_path(error) / "tramel-removal-XXXXXX").string();
    // mkdtemp writes the six characters that replace the X's into the string itself and makes a
    // folder only the owner can enter. From here on `pattern` holds the real name.
    if (error || !mkdtemp(pattern.data())) return {};
    const fs::path helper = fs::path(pattern) / kRemovalHelperName;
    fs::copy_file(member, helper, fs::copy_options::overwrite_existing, error);
    if (error) return {};
    fs::permissions(helper, fs::perms::owner_all, fs::perm_options::replace, error);
    // The original goes only after the copy has succeeded. Each earlier failure returns an empty
    // path, and the caller then starts no helper.
    RemoveFile(member);
    return helper;
}

void DeleteProgramFiles(const std::string& dir) {
    for (std::string_view name : kProgramFiles) RemoveFile(dir + std::string(name));
    // Any log or htm file in the folder goes, whether named in kProgramFiles or not.
    for (const std::string& name : FindMatchingFiles(dir, kProgramPatterns)) RemoveFile(dir + name);
}

void DeleteConfigurations(const RegistrationRun& run) {
    for (std::string_view name : kConfigurationFiles) RemoveFile(run.places.configurations / name);
    RemoveIfEmpty(run.places.configurations);
    std::error_code error;
    for (char lang : {'e', 'g'}) {
        const fs::path link = run.places.desktop / kDesktopLinkName.In(lang);
        // Only a link is removed; a real file under the same name stays.
        if (fs::is_symlink(link, error)) RemoveFile(link);
    }
}

void DeleteSkins(const std::string& dir) {
    // The folders are collected first, since deleting while the directory_iterator runs could
    // disturb it. Names are compared in lower case, so "Skins" and "skins" both go.
    std::vector<fs::path> folders;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error))
        if (LowerAscii(entry.path().filename().string()) == kSkinsFolder && !entry.is_symlink(error) &&
            entry.is_directory(error))
            folders.push_back(entry.path());
    for (const fs::path& folder : folders) DeleteTree(folder.string());
}

// The standard download directory goes only after two questions.
void OfferResults(const RegistrationRun& run, Prompter& prompter) {
    const std::string results = run.programDir + std::string(kResultsFolder);
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(results, error))) return;
    const std::string shown = WithSeparator(results);
    DialogOptions options;
    options.extraCaption = kOpenFolderCaption.In(run.lang);
    options.extraAction = [&] {
        if (run.showDir) run.showDir(shown);
    };
    options.unattended = mrNo;
    // Any answer but Yes ends the matter here; the second question must get a Yes as well before
    // the tree is deleted.
    if (prompter.MessageDialog(DeleteResultsQuestion(shown, run.lang), MsgKind::Confirmation, run.lang,
                               mbYes | mbNo, options) != mrYes)
        return;
    DialogOptions keep;
    keep.unattended = mrCancel;
    if (prompter.MessageDialog(DeleteResultsWarning(shown, run.lang), MsgKind::Warning, run.lang,
                               mbYes | mbCancel, keep) == mrYes)
        DeleteTree(results);
}

// "/opt/tramel/" becomes "/opt/tramel"; the size test keeps "/" from becoming empty.
std::string WithoutSeparator(std::string dir) {
    while (dir.size() > 1 && dir.back() == kPathSep) dir.pop_back();
    return dir;
}

}  // namespace

void RunProgramRemoval(const RegistrationRun& run, Prompter& prompter) {
    DialogOptions ask;
    ask.unattended = mrCancel;
    if (prompter.MessageDialog(std::string(kReallyUninstall.In(run.lang)), MsgKind::Warning, run.lang,
                               mbOK | mbCancel, ask) != mrOk)
        return;
    DeleteProgramGroup(run, prompter);
    UnregisterFileClass(run);
    UnregisterUninstall(run);
    DeleteProgramSettings(run);
    // The desktop's caches still name the entries and the MIME type until they are read again.
    if (run.refreshDesktop) run.refreshDesktop();

    const std::string programFolder = WithSeparator(run.program.parent_path().string());
    // This must come before the folders are chosen: an empty helper keeps the program's folder out
    // of the list when it differs from programDir.
    const fs::path helper = MoveHelperToTemporaryFolder(programFolder);
    // A program started from elsewhere (a build tree) keeps its folder: the installer made none there.
    std::vector<std::string> folders{run.programDir};
    if (programFolder != run.programDir && !helper.empty()) folders.push_back(programFolder);
    for (const std::string& folder : folders) {
        DeleteProgramFiles(folder);
        DeleteSkins(folder);
    }
    DeleteConfigurations(run);
    OfferResults(run, prompter);
    // When the two are the same, the folder is left to the helper started below. Otherwise
    // programDir goes here if nothing, such as kept results, is left in it.
    if (programFolder != run.programDir) RemoveIfEmpty(run.programDir);

    prompter.MessageDialog(std::string(kRemovalNearlyComplete.In(run.lang)), MsgKind::Confirmation, run.lang,
                           mbOK);
    if (!helper.empty() && run.start)
        run.start({helper.string(), run.program.string(), WithoutSeparator(programFolder), "delete"});
}

}  // namespace tramel
