#include "config/SaveCfg.h"

#include <filesystem>

#include "config/CheckForDatei.h"
#include "config/ConfigSave.h"
#include "platform/Paths.h"
#include "ui/Texts.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr Bilingual kSkinNotice{
    "Did you know?\r\nNew in this version is the possibility to use\r\ngraphical \"Skins\" for the program.",
    "Schon gewusst?\r\nNeu in dieser Version ist die Möglichkeit,\r\ngrafische \"Skins\" für das Programm zu "
    "verwenden."};
constexpr Bilingual kShowSkinListCaption{"display &skin list", "&Skin-Liste anzeigen"};
constexpr Bilingual kProceedSavingCaption{"&proceed saving", "&weiter speichern"};

std::string OverwriteQuestion(const std::string& file, char lang) {
    if (IsGerman(lang)) return "Soll die bestehende Datei\r\n'" + file + "' wirklich überschrieben werden?";
    return "Really overwrite the existing file\r\n'" + file + "' ?";
}

std::string FileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    const fs::path first = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path second = fs::weakly_canonical(b, ec);
    return !ec && first == second;
}

// Step 1: without a download directory the user is offered one below the program's "results" folder.
bool SettleDirectory(SaveCfgState& s, SaveCfgView& view, Prompter& prompter, char lang) {
    if (!s.config.Dir.empty()) return true;
    view.ShowDirectoryPage();
    const std::string name = FileNameOf(s.configFileName);
    if (prompter.MessageDialog(NoDirectoryQuestion(name, lang), MsgKind::Confirmation, lang,
                               mbOK | mbCancel) != mrOk)
        return false;
    s.config.Dir = s.programDir + "results" + kPathSep + name + kPathSep;
    return true;
}

// Step 2: without a skin the user hears of skins once more and may go and choose one instead.
bool PassSkinNotice(const SaveCfgState& s, SaveCfgView& view, Prompter& prompter, char lang) {
    if (!IsNoSkin(s.config.Skin)) return true;
    DialogOptions options;
    options.yesCaption = kShowSkinListCaption.In(lang);
    options.noCaption = kProceedSavingCaption.In(lang);
    options.unattended = mrNo;  // nobody to choose a skin: the save goes on
    if (prompter.MessageDialog(std::string(kSkinNotice.In(lang)), MsgKind::Information, lang, mbYes | mbNo,
                               options) != mrYes)
        return true;
    view.ShowSkinList();
    return false;
}

// Steps 4 to 7: the file to save to, with ".trc" on its name and its directory made sure of. The
// extension is added before the overwrite question, so that the file asked about is the file written.
std::optional<std::string> ChooseFile(const SaveCfgState& s, SaveCfgView& view, Prompter& prompter,
                                      char lang) {
    if (s.config.StayOnTop) view.LeaveTopmost();
    std::optional<std::string> chosen = view.ChooseSaveFile(s.configFileName);
    if (!chosen || chosen->empty()) return std::nullopt;
    const std::string file = WithTrcExtension(*chosen);
    std::error_code ec;
    if (fs::exists(file, ec) && !SameFile(file, s.configFileName) &&
        prompter.MessageDialog(OverwriteQuestion(FileNameOf(file), lang), MsgKind::Warning, lang,
                               mbOK | mbCancel) != mrOk)
        return std::nullopt;
    if (!checkForDatei(file, prompter, lang)) return std::nullopt;
    return file;
}

}  // namespace

SaveCfgResult SaveCfgClick(SaveCfgState s, SaveCfgView& view, Prompter& prompter, char lang) {
    if (!SettleDirectory(s, view, prompter, lang)) return SaveCfgResult::Stopped;
    if (!PassSkinNotice(s, view, prompter, lang)) return SaveCfgResult::Stopped;
    s.config.Dir = WithSeparator(std::move(s.config.Dir));
    const std::optional<std::string> file = ChooseFile(s, view, prompter, lang);
    if (!file) return SaveCfgResult::Stopped;

    s.configFileName = *file;
    view.ConfigurationRenamed(FileNameOf(*file));
    view.StorePlacement(s.config);
    if (!SaveConfigurationFile(*file, s.config, s.permanent, s.program, s.store)) {
        prompter.MessageDialog(SaveFailureMessage(lang), MsgKind::Error, lang, mbOK);
        return SaveCfgResult::Failed;
    }
    return SaveCfgResult::Saved;
}

}  // namespace tramel
