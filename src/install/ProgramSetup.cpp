#include <filesystem>

#include "config/ProgramSettings.h"
#include "install/RegistrationTexts.h"
#include "install/SetupEntries.h"
#include "install/SetupRegistration.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEnglishHelp = "Tramel.htm";
constexpr std::string_view kGermanHelp = "Tramel-d.htm";

void TellWriteFailure(const fs::filesystem_error& error, const RegistrationRun& run, Prompter& prompter) {
    prompter.MessageDialog(SetupWriteFailure(error.path1().string(), error.code().message(), run.lang),
                           MsgKind::Error, run.lang, mbOK);
}

void CreateProgramGroup(const RegistrationRun& run, Prompter& prompter) {
    try {
        fs::create_directories(run.places.menuGroup);
        WriteFileAtomic(run.places.menuGroup / kMenuEntry, MenuEntryText(run.program));
        const std::string_view help = IsGerman(run.lang) ? kGermanHelp : kEnglishHelp;
        WriteFileAtomic(run.places.menuGroup / kHelpEntry,
                        HelpEntryText(run.programDir + std::string(help), run.lang));
    } catch (const fs::filesystem_error&) {
        prompter.MessageDialog(CannotCreateGroupMessage(kMenuGroup), MsgKind::Information, run.lang, mbOK);
    }
}

// A desktop link of either language is replaced by the one of the setup's language.
void LinkConfigurationsOnDesktop(const RegistrationRun& run) {
    std::error_code ignored;
    for (char lang : {'e', 'g'}) {
        const fs::path link = run.places.desktop / kDesktopLinkName.In(lang);
        if (fs::is_symlink(link, ignored)) fs::remove(link, ignored);
    }
    fs::create_directories(run.places.desktop, ignored);
    fs::create_directory_symlink(run.places.configurations,
                                 run.places.desktop / kDesktopLinkName.In(run.lang), ignored);
}

void CreateDefaultConfigurations(const RegistrationRun& run) {
    fs::create_directories(run.places.configurations);
    if (run.showDir) run.showDir(run.places.configurations.string());
    for (const DefaultConfiguration& configuration : DefaultConfigurations(run.lang)) {
        IniFile ini;
        for (const auto& [key, value] : configuration.values) ini.WriteString("config", key, value);
        ini.Save(run.places.configurations / configuration.name);
    }
    LinkConfigurationsOnDesktop(run);
}

// Written whole each time, so that the verbs of another language do not remain.
void RegisterFileClass(const RegistrationRun& run) {
    fs::create_directories(run.places.MimePackage().parent_path());
    WriteFileAtomic(run.places.MimePackage(), MimePackageText(run.lang));
    WriteFileAtomic(run.places.applications / kFileClassEntry, FileClassEntryText(run.program, run.lang));
    const fs::path templateFile = run.places.templates / kTemplateName;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(templateFile, error))) {
        fs::create_directories(run.places.templates);
        WriteFileAtomic(templateFile, {});
    }
}

void RegisterUninstall(const RegistrationRun& run) {
    fs::create_directories(run.places.menuGroup);
    WriteFileAtomic(run.places.menuGroup / kUninstallEntry, UninstallEntryText(run.program));
}

// The English setup leaves a stored language as it is.
void StoreProgramValues(const RegistrationRun& run, SettingsStore& settings, Prompter& prompter) {
    if (IsGerman(run.lang)) settings.WriteString(kSettingsConfigSection, "Language", "g");
    const std::string browser = run.desktopBrowser ? run.desktopBrowser() : std::string();
    if (!browser.empty())
        settings.WriteString(kSettingsConfigSection, "Browser", browser);
    else
        prompter.MessageDialog(std::string(kNoBrowserFound.In(run.lang)), MsgKind::Confirmation, run.lang,
                               mbOK);
}

}  // namespace

std::vector<DefaultConfiguration> DefaultConfigurations(char lang) {
    const bool german = IsGerman(lang);
    return {{german ? "Bilder extrahieren.trc" : "extract pictures.trc",
             {{"types", "0"}, {"Level", "1"}, {"SlideShow", "1"}, {"ShowDir", "0"}}},
            {german ? "Seite importieren.trc" : "import site.trc", {{"Level", "0"}, {"ShowDir", "0"}}}};
}

void RunProgramSetup(const RegistrationRun& run, SettingsStore& settings, Prompter& prompter) {
    CreateProgramGroup(run, prompter);
    const std::function<void()> steps[] = {
        [&] { CreateDefaultConfigurations(run); },
        [&] { RegisterFileClass(run); },
        [&] { RegisterUninstall(run); },
        [&] { StoreProgramValues(run, settings, prompter); },
    };
    for (const auto& step : steps) {
        try {
            step();
        } catch (const fs::filesystem_error& error) {
            TellWriteFailure(error, run, prompter);
        }
    }
    if (run.refreshDesktop) run.refreshDesktop();
    prompter.MessageDialog(std::string(kSetupComplete.In(run.lang)), MsgKind::Message, run.lang, mbOK);
}

}  // namespace tramel
