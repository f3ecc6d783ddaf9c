#include "startup/HeadlessImport.h"

#include <unistd.h>

#include <memory>
#include <optional>
#include <ostream>

#include "engine/CompletionPolicy.h"
#include "engine/Diagnostics.h"
#include "engine/Logins.h"
#include "engine/RunEndActions.h"
#include "engine/Scheduler.h"
#include "engine/TerminalView.h"
#include "pages/browser/BrowserPages.h"
#include "pages/import/FrameSelection.h"
#include "pages/import/Import.h"
#include "pages/import/ImportView.h"
#include "pages/import/ShownFolders.h"
#include "pages/permanent/PermanentLinks.h"
#include "pages/permanent/PermanentLinksFormat.h"
#include "reports/ReportCreator.h"
#include "reports/ReportPages.h"
#include "startup/ClosingWork.h"
#include "startup/DownloadEngine.h"
#include "startup/InterruptSignals.h"
#include "startup/Session.h"
#include "startup/SessionReports.h"
#include "startup/StartupSequence.h"
#include "ui/UnattendedPrompter.h"

namespace tramel {

namespace {

// What the start-up and the import would show in windows: there are none.
class NoWindows : public StartupView, public ImportView {
public:
    void HideWindows() override {}
    void SelectLanguage(char) override {}
    void ShowConfigurationName(const std::string&) override {}
    int MainWindowTop() const override { return 0; }
    void ApplyLook(const TConfiguration&) override {}
    void PlaceMainWindow(const TConfiguration&) override {}
    void DockConfigurationWindow() override {}
    void ShowDirectoryPage() override {}
    std::string ChooseDirectory() override { return {}; }
    void SetDirectoryField(const std::string&) override {}
    void SetWindowsEnabled(bool) override {}
    void ProcessEvents(int) override {}
    void ShowMainWindow() override {}
    void CloseMainWindow() override {}
    void FinishStart() override {}

    // Neither "later" nor "use password": the address is loaded now, without asking for a login.
    StartPageBoxes Boxes() const override { return {}; }
    void ClearAutoclose() override {}
    void SetBusy(bool) override {}
    void ShowImport(const std::string&, const std::string&) override {}
    std::optional<std::string> ChooseImportFile(const std::string&) override { return std::nullopt; }
    void ShowBrowserSetting() override {}
    void BringToFront() override {}
    void EnableImport() override {}
    void ClearImportedLinks() override {}
};

// Nobody is there to pick a frame or give a login: a frameset is loaded as an ordinary page (its
// frames are links like any other), and a server that wants a login is refused without one.
class NoChoices : public FrameChooser, public LoginAsker {
public:
    std::string ChooseFrame(const FramePanel&, const std::string&) override { return {}; }
    std::optional<Login> AskLogin(const std::string&, const Login&) override { return std::nullopt; }
};

class NoFolders : public FolderOpener {
public:
    void OpenFolder(const std::string&) override {}
};

// The progress line, counting the transfers given up for the exit status.
class HeadlessView : public TerminalView {
public:
    using TerminalView::TerminalView;
    void StatePictureChanged(int, StatePicture picture) override {
        if (picture == StatePicture::GivenUp) ++givenUp_;
    }
    int GivenUp() const { return givenUp_; }

private:
    int givenUp_ = 0;
};

class HeadlessRun {
public:
    HeadlessRun(Session& session, std::ostream& err)
        : s_(session),
          err_(err),
          prompter_(err, [this](const std::string& question) { stop(question); }),
          view_(err, session.lists,
                isatty(STDERR_FILENO) ? TerminalView::Mode::InPlace : TerminalView::Mode::Periodic) {}

    int Run() {
        if (!start() || stopped_) return kCannotStart;
        InterruptSignals interrupts([this](int signal) { interrupt(signal); });
        if (s_.commandLine.permanentRun)
            processPermanentLinks();
        else
            importAddress();
        if (!stopped_ && !signal_) engine_->RunUntilEnded();
        finish();
        if (signal_) return kInterrupted + signal_;
        if (stopped_ || importFailed_) return kCannotStart;
        const WorkLists& lists = s_.lists;
        return view_.GivenUp() > 0 || lists.FinishedCount() < lists.WorkCount() ? kSomeGivenUp : kAllSaved;
    }

private:
    bool start() {
        StartupParts parts;
        parts.buildEngine = [this] {
            engine_ = std::make_unique<DownloadEngine>(
                s_, EngineSurroundings{view_, runEnd_, prompter_, choices_, choices_});
        };
        parts.updatetitle = [this] { engine_->Scheduling().updatetitle(); };
        parts.loadlist = [this] { engine_->Scheduling().loadlist(); };
        return StartupSequence(s_, windows_, prompter_, parts).Run() == StartupOutcome::Running;
    }

    // Exactly a link dropped on the main window whose drop carries no title: the address is the title.
    void importAddress() {
        Import import(ImportContext{
            s_.config, s_.program, s_.lists, s_.reports, prompter_, windows_, browser_, shownFolders_,
            engine_->Following(), engine_->SiteLogins(), s_.language, s_.downloadDir, s_.programDir,
            s_.configFileName, [this] { engine_->Scheduling().loadlist(); },
            [this] { engine_->Scheduling().updatetitle(); },
            [this](const std::string& text) { engine_->DiagnosticLog().errormessage(text); },
            &engine_->Cookies(), s_.config.CookieFile});
        const std::string& url = s_.commandLine.importUrl;
        // Why not has been said: a message, or the diagnostic log.
        importFailed_ = !import.newdragdropdivideClick(url, url, "", true);
    }

    // The active permanent links, as the main window's command queues them; the command line was the
    // answer to its question. What is fetched and where goes to the error stream.
    void processPermanentLinks() {
        PermanentContext context{s_.config,  s_.permanent, s_.lists,    s_.reports,
                                 s_.secrets, prompter_,    s_.language, s_.downloadDir};
        context.updatetitle = [this] { engine_->Scheduling().updatetitle(); };
        context.loadlist = [this] { engine_->Scheduling().loadlist(); };
        const std::vector<size_t> queued = processpermanenttodolist1Click(context, PermanentSender::Script);
        if (queued.empty()) err_ << "Tramel: no active permanent links in " << s_.configFileName << std::endl;
        for (size_t index : queued) {
            const TPermanentLink link = ReadPermanentLink(s_.permanent.lines[index]);
            err_ << "Tramel: permanent link " << link.title << " -> " << link.pattern << std::endl;
        }
    }

    // Like closing the main window with "&save": the unfinished work is kept for a later run, the
    // pending report lines are written and the cache list is trimmed and saved.
    void finish() {
        if (!SaveWorkForLater(s_, *engine_, prompter_))
            err_ << "Tramel: todo.lst could not be written" << std::endl;
        const ReportContext reports = ReportContextFor(s_, prompter_, {}, [this](const std::string& reason) {
            engine_->DiagnosticLog().errormessage(reason);
        });
        writeReports(reports);
    }

    // The report is written, never opened: nobody is there to look at it. "/report" asks for it even when
    // the configuration does not show reports, and for the path of its start page.
    void writeReports(const ReportContext& reports) {
        const bool asked = s_.commandLine.reportMode;
        if (!asked && !s_.config.ShowReport) return;
        if (!reportcreator(false, s_.downloadDir, true, s_.permanent.lines, reports)) {
            err_ << "Tramel: the report could not be written" << std::endl;
            return;
        }
        if (asked) err_ << "Tramel: report " << FrameIndexPath(s_.downloadDir, reports) << std::endl;
    }

    void interrupt(int signal) {
        if (signal_) return;
        signal_ = signal;
        if (engine_) engine_->DeferAll();
    }

    // A question without an unattended answer: its text is the reason the run ends, and the work not
    // done waits in todo.lst.
    void stop(const std::string& question) {
        if (stopped_) return;
        stopped_ = true;
        err_ << "Tramel: stopped at a question that needs an answer:\n" << question << std::endl;
        if (engine_) engine_->DeferAll();
    }

    Session& s_;
    std::ostream& err_;
    UnattendedPrompter prompter_;
    HeadlessView view_;
    RunEndActions runEnd_;  // no beep, no report shown, no window to close
    NoWindows windows_;
    NoChoices choices_;
    NoBrowserPages browser_;
    NoFolders folders_;
    ShownFolders shownFolders_{folders_};
    std::unique_ptr<DownloadEngine> engine_;
    bool stopped_ = false;
    bool importFailed_ = false;
    int signal_ = 0;
};

}  // namespace

int RunHeadlessImport(Session& session, std::ostream& err) {
    return HeadlessRun(session, err).Run();
}

}  // namespace tramel
