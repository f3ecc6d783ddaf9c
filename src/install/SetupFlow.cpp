/*
 * Takes the user's answers, settles a target folder, then copies the members and starts the main
 * program; the browser, free-space query and program start are reached through
 * InstallerSurroundings. One InstallationRun serves one RunInstallation call. SettleDirectory and
 * CheckLoop leave the chosen parent folder in base_, and Install receives the program folder below
 * it. An earlier installation bypasses both, so base_ stays empty on that path. Refusals before
 * copying give Aborted, later trouble gives Failed.
 */
#include "install/SetupFlow.h"

#include "install/SetupArchive.h"
#include "install/SetupExtraction.h"
#include "install/SetupTexts.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

// The size test keeps a lone separator, which names the root: "/opt//" becomes "/opt", but "/"
// stays "/".
std::string WithoutSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == kPathSep) folder.pop_back();
    return folder;
}

// Holds references to the run and its surroundings, so both must outlive the object.
class InstallationRun {
public:
    InstallationRun(const InstallerRun& run, InstallerSurroundings& with) : run_(run), with_(with) {}

    InstallerEnd Run() {
        Say(kWelcome, ibOK);
        // Any answer other than Yes counts as a refusal, and nothing has been written by then.
        if (Say(kLicenceTerms, ibYes | ibNo) != mrYes) {
            Say(kLicenceNotAccepted, ibOK);
            return InstallerEnd::Aborted;
        }
        // The entry leads to the program file, so its parent is the target: "/opt/Tramel/Tramel"
        // gives "/opt/Tramel", with no further folder appended.
        if (const fs::path earlier = EarlierInstallation(run_.places); !earlier.empty())
            return Install(earlier.parent_path());
        if (!SettleDirectory()) return InstallerEnd::Aborted;
        return Install(fs::path(base_) / kProgramFolder);
    }

private:
    int Ask(const std::string& text, InstallerKind kind, int buttons) {
        return with_.prompter.MessageDialog(text, kind, run_.lang, buttons);
    }
    int Say(const Bilingual& text, int buttons) {
        return Ask(std::string(text.In(run_.lang)), InstallerKind::Installation, buttons);
    }

    // False when the user ended the run.
    bool SettleDirectory() {
        base_ = WithoutSeparator(run_.proposedBase);
        const int answer = Ask(WhichDirectoryQuestion(base_, run_.lang), InstallerKind::Confirmation,
                               ibCancel | ibYes | ibNo);
        if (answer == mrCancel) {
            Say(kAbortedByUser, ibOK);
            return false;
        }
        const bool yesPath = answer == mrYes;
        // A Yes ends the questions only when both checks pass; otherwise CheckLoop goes through
        // them one by one, starting with the browser if the answer was No.
        if (yesPath && HasSpace() && !HasEarlierData()) return true;
        return CheckLoop(yesPath);
    }

    bool CheckLoop(bool yesPath) {
        for (;;) {
            if (!yesPath) ChooseFolder();
            while (!HasSpace()) {
                if (Ask(std::string(kNotEnoughSpace.In(run_.lang)), InstallerKind::Warning,
                        ibOK | ibCancel) != mrOk)
                    return false;
                ChooseFolder();
            }
            // The warning is asked only while data is found, and each refusal opens the browser
            // before the new folder is tested.
            while (HasEarlierData() && Ask(ContainsDataWarning(base_, run_.lang), InstallerKind::Warning,
                                           ibYes | ibNo) != mrYes) {
                ChooseFolder();
            }
            const int answer = Ask(InstallInQuestion(base_, run_.lang), InstallerKind::Installation,
                                   ibCancel | ibYes | ibNo);
            if (answer == mrCancel) return false;
            // Space is measured again because the earlier-data loop may have moved base_ to
            // another drive since the first check.
            if (answer == mrYes && HasSpace()) return true;
        }
    }

    // Cancelling the browser keeps the folder.
    void ChooseFolder() {
        const std::string chosen =
            with_.chooseFolder ? with_.chooseFolder(std::string(kChooseInstallDirectory.In(run_.lang)), base_)
                               : std::string();
        if (!chosen.empty()) base_ = WithoutSeparator(chosen);
    }

    // An unset query or an unreadable drive counts as no space; exactly 1,000,000 free bytes are
    // enough, 999,999 are not.
    bool HasSpace() const {
        if (base_.empty() || !with_.freeSpace) return false;
        return with_.freeSpace(base_).value_or(0) >= kInstallationBytes;
    }

    bool HasEarlierData() const {
        const std::optional<fs::path> folder = FindNoCase(base_, kProgramFolder);
        return folder && FindNoCase(*folder, kEarlierDataFile).has_value();
    }

    InstallerEnd Install(const fs::path& directory) {
        if (with_.busyCursor) with_.busyCursor(true);
        const InstallerEnd end = CopyAndStart(directory);
        if (with_.busyCursor) with_.busyCursor(false);
        return end;
    }

    InstallerEnd CopyAndStart(const fs::path& directory) {
        // An error here is not reported; the run goes on, and the list and the extraction decide
        // how it ends.
        std::error_code ignored;
        fs::create_directories(directory, ignored);
        // Only a folder settled with the checks can hold earlier data that the user agreed to update.
        const bool existingData = !base_.empty() && HasEarlierData();
        // The values are matched to ExtractionRun by position, so they must follow the order of
        // its fields.
        const ExtractionRun extraction{run_.installer, directory,      existingData,
                                       run_.lang,      run_.makerSite, with_.processEvents};
        const std::vector<std::string> entries = ReadListOrTell(extraction, with_.prompter);
        // The program to start is taken from entries[1], so a shorter list is refused before that
        // index is used.
        if (entries.size() < 2 || !ExtractAll(extraction, entries, with_.prompter))
            return InstallerEnd::Failed;
        return StartMainProgram(directory / MemberPath(EntryName(entries[1])));
    }

    // The first member is the main program, started under the name it was extracted as.
    InstallerEnd StartMainProgram(const fs::path& program) {
        // The start function fills in the reason; if none is set, it stays empty and the message
        // is shown without one.
        std::string why;
        const std::string setupSwitch = IsGerman(run_.lang) ? "/installger" : "/install";
        if (with_.start && with_.start({program.string(), setupSwitch}, why)) return InstallerEnd::Started;
        Ask(CannotStartMessage(program.string(), why, run_.lang), InstallerKind::Error, ibOK);
        return InstallerEnd::Failed;
    }

    const InstallerRun& run_;
    InstallerSurroundings& with_;
    std::string base_;
};

}  // namespace

InstallerEnd RunInstallation(const InstallerRun& run, InstallerSurroundings& with) {
    return InstallationRun(run, with).Run();
}

}  // namespace tramel
