/*
 * Stores single settings outside the full save and turns a failed write into a message instead of
 * an exception. SaveDownloadDirectory and SaveProgramValue both run their work through
 * WriteOrTell, and FillBrowserSetting goes on to SaveProgramValue once it has found a browser.
 */
#include "config/SettingsWrites.h"

#include <system_error>

#include "config/ConfigSave.h"
#include "platform/IniFile.h"

namespace tramel {

namespace {

// Runs `write`; a file that cannot be written (no folder, no right, no space) is told as a failed save.
template <typename Write>
void WriteOrTell(Write write, Prompter& prompter, char lang) {
    try {
        write();
    } catch (const std::system_error&) {
        prompter.MessageDialog(SaveFailureMessage(lang), MsgKind::Error, lang, mbOK);
    }
}

}  // namespace

void SaveDownloadDirectory(const std::filesystem::path& trc, const TConfiguration& config, Prompter& prompter,
                           char lang) {
    WriteOrTell(
        [&] {
            // The file is loaded, changed in one value and saved whole, so its other values are
            // carried over. Loading inside the guarded call means that a system error there is
            // reported as well.
            IniFile file = IniFile::Load(trc);
            file.WriteString(kConfigSection, kDirKey, config.Dir);
            file.Save(trc);
        },
        prompter, lang);
}

void SaveProgramValue(const TProgramSettings& program, ProgramValue value, SettingsStore& store,
                      Prompter& prompter, char lang) {
    WriteOrTell(
        [&] {
            switch (value) {
                case ProgramValue::Browser:
                    program.SaveBrowser(store);
                    break;
                case ProgramValue::Language:
                    program.SaveLanguage(store);
                    break;
                case ProgramValue::RunStrip:
                    program.SaveRunStrip(store);
                    break;
            }
        },
        prompter, lang);
}

void FillBrowserSetting(TProgramSettings& program, SettingsStore& store,
                        const std::function<std::string()>& desktopBrowser, Prompter& prompter, char lang) {
    // A stored empty value counts as present, so a browser setting left blank is not filled in
    // again at the next start.
    if (TProgramSettings::HasBrowser(store) || !program.Browser.empty()) return;
    program.Browser = desktopBrowser();
    // When the desktop names no browser nothing is stored, so a later call asks again.
    if (!program.Browser.empty()) SaveProgramValue(program, ProgramValue::Browser, store, prompter, lang);
}

}  // namespace tramel
