#include "startup/StartupSequence.h"

#include <filesystem>
#include <stdexcept>

#include "config/SettingsWrites.h"
#include "engine/TodoFile.h"
#include "pages/permanent/PermanentLinksStore.h"
#include "platform/Ascii.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "ui/Texts.h"

namespace tramel {

namespace fs = std::filesystem;

StartupOutcome StartupSequence::Run() {
    view_.HideWindows();
    if (RunSetupSwitch()) return StartupOutcome::Ended;

    s_.programDir = ProgramDir();
    fs::create_directories(s_.programDir);
    OpenConfiguration();

    if (!SettleDownloadDirectory()) {
        view_.CloseMainWindow();
        return StartupOutcome::Ended;
    }
    WarnOnLowSpace();
    // The engine looks up every entry it starts in the cache list, so the list is loaded before any
    // work (the permanent links, a resumed todo list) can start.
    LoadCache();
    if (parts_.buildEngine) parts_.buildEngine();
    s_.permanent = LoadPermanentLinks(s_.configFileName, s_.secrets);
    s_.timeZoneBias = TimeZoneBias();
    RunPermanentLinksOncePerDay();
    OfferTodoResume();

    if (s_.commandLine.ReportOnly()) {
        if (parts_.generateReports && parts_.generateReports() && parts_.showInBrowser)
            parts_.showInBrowser(s_.downloadDir + "all.htm");
        view_.ProcessEvents(1000);
        view_.CloseMainWindow();
        return StartupOutcome::Ended;
    }
    view_.ShowMainWindow();
    view_.FinishStart();
    return StartupOutcome::Running;
}

bool StartupSequence::RunSetupSwitch() {
    const SetupSwitch setup = s_.commandLine.setup;
    if (setup == SetupSwitch::Install || setup == SetupSwitch::InstallGerman) {
        if (!parts_.runSetup)
            throw std::runtime_error("the setup after installation is not part of this program");
        parts_.runSetup(setup == SetupSwitch::InstallGerman);
        return true;
    }
    s_.program = TProgramSettings::Load(s_.settings);
    s_.language = s_.program.LanguageChar();
    if (parts_.desktopBrowser)
        FillBrowserSetting(s_.program, s_.settings, parts_.desktopBrowser, prompter_, s_.language);
    view_.SelectLanguage(s_.language);
    if (setup == SetupSwitch::Uninstall) {
        if (!parts_.runRemoval) throw std::runtime_error("the removal is not part of this program");
        parts_.runRemoval();
        return true;
    }
    return false;
}

void StartupSequence::OpenConfiguration() {
    const std::string& given = s_.commandLine.configPath;
    s_.configFileName = given.empty() ? s_.programDir + "default.trc" : fs::absolute(given).string();
    if (LowerAscii(s_.ConfigName()) != "default.trc") view_.ShowConfigurationName(s_.ConfigName());

    const bool report = s_.commandLine.ReportOnly();
    s_.config =
        LoadConfiguration(IniFile::Load(s_.configFileName), s_.program, report, view_.MainWindowTop());
    if (report) return;
    view_.ApplyLook(s_.config);
    view_.ProcessEvents();
    view_.PlaceMainWindow(s_.config);
    if (s_.configMode) view_.DockConfigurationWindow();
}

std::string StartupSequence::ResultsDirectory() const {
    return s_.programDir + "results" + kPathSep + s_.ConfigName() + kPathSep;
}

// False when there is nothing to work on: report mode without a download directory.
bool StartupSequence::SettleDownloadDirectory() {
    std::string dir = s_.config.Dir;
    if (dir.empty() && s_.commandLine.ReportOnly()) {
        prompter_.MessageDialog(std::string(kReportWithoutDirectory.In(s_.language)), MsgKind::Error,
                                s_.language, mbOK);
        return false;
    }
    if (dir.empty() && !s_.configMode) {
        view_.ShowDirectoryPage();
        std::string chosen;
        DialogOptions options;
        options.extraCaption = kChooseDirCaption.In(s_.language);
        options.extraAction = [this, &chosen] {
            if (std::string folder = view_.ChooseDirectory(); !folder.empty()) chosen = std::move(folder);
        };
        // Unattended, the program's own results folder for the configuration: it is made for this.
        options.unattended = mrOk;
        // Enter takes the suggested folder, not the chooser that comes first in the row.
        options.defaultButton = mrOk;
        const int answer = prompter_.MessageDialog(NoDirectoryQuestion(s_.ConfigName(), s_.language),
                                                   MsgKind::Confirmation, s_.language, mbOK, options);
        dir = answer == mrOk ? ResultsDirectory() : chosen;
        // The answer stays with the configuration, so that the question is not asked at every start.
        if (!dir.empty()) {
            s_.config.Dir = WithSeparator(dir);
            SaveDownloadDirectory(s_.configFileName, s_.config, prompter_, s_.language);
        }
        // The configuration window stays open for the user to check the choice; a run from a script
        // has none to show.
        if (!s_.commandLine.Headless()) s_.configMode = true;
    }
    dir = WithSeparator(dir);
    view_.SetDirectoryField(dir);
    s_.config.Dir = dir;
    s_.downloadDir = dir.empty() ? ResultsDirectory() : dir;
    // The todo list stays with the directory of the start, whatever the configuration window changes.
    s_.lists.todoDir = s_.downloadDir;
    return true;
}

void StartupSequence::WarnOnLowSpace() {
    const std::optional<std::uint64_t> free = FreeSpace(s_.downloadDir);
    if (!free || !IsLowFreeSpace(*free)) return;
    view_.SetWindowsEnabled(false);
    prompter_.MessageDialog(std::string(kLowDiskSpace.In(s_.language)), MsgKind::Warning, s_.language, mbOK);
    view_.SetWindowsEnabled(true);
}

// Permanent links are fetched automatically at most once a day: the day p-report.log was last written.
void StartupSequence::RunPermanentLinksOncePerDay() {
    if (s_.commandLine.ReportOnly() || s_.configMode || s_.permanent.lines.empty()) return;
    if (!parts_.processPermanentLinks) return;
    const fs::path log = fs::path(s_.downloadDir) / "p-report.log";
    const std::time_t now = std::time(nullptr);
    const std::optional<std::time_t> written = ModificationTime(log);
    if (!written || ShortDateText(*written) != ShortDateText(now)) parts_.processPermanentLinks();
}

void StartupSequence::OfferTodoResume() {
    if (s_.commandLine.ReportOnly()) return;
    view_.ProcessEvents();
    if (!fs::exists(fs::path(s_.downloadDir) / kTodoFileName)) return;
    WorkLists& lists = s_.lists;
    lists.todoPending = true;
    const int count = CountTodoLines(s_.downloadDir);
    lists.CountTodoFile(count);
    if (parts_.updatetitle) parts_.updatetitle();
    if (s_.configMode || !parts_.loadlist) return;
    DialogOptions options;
    // Unattended, the deferred work is loaded: a later run from a script is how it gets done.
    options.unattended = mrYes;
    const int answer = prompter_.MessageDialog(TodoQuestion(count, s_.ConfigName(), s_.language),
                                               MsgKind::Confirmation, s_.language, mbYes | mbNo, options);
    if (answer != mrYes) return;
    LoadTodoFile(lists, s_.downloadDir, s_.secrets);
    if (parts_.updatetitle) parts_.updatetitle();
    parts_.loadlist();
}

void StartupSequence::LoadCache() {
    s_.cache = std::make_unique<Cache>(fs::path(s_.downloadDir));
    s_.cache->Load();
}

}  // namespace tramel
