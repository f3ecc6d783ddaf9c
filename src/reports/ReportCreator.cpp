#include "reports/ReportCreator.h"

#include <filesystem>

#include "engine/LocalFiles.h"
#include "engine/UrlNames.h"
#include "pages/permanent/PermanentLinksFormat.h"
#include "platform/Ascii.h"
#include "platform/Paths.h"
#include "reports/GroupLogs.h"
#include "reports/ImportReports.h"
#include "reports/PermanentReport.h"
#include "reports/ReportFiles.h"
#include "reports/ReportLogs.h"
#include "reports/ReportPages.h"
#include "reports/ReportTexts.h"

namespace tramel {

namespace {

constexpr int kPermanentProgressEnd = 20;  // the permanent links take the progress from 1 to 20
constexpr int kPagesProgressFrom = 25;
constexpr int kPagesProgressTo = 100;

// The permanent link `line` made to look for its versions below `root` instead of the download
// directory: the first occurrence of the download directory in its pattern gives way to `root`.
std::string RebasedLine(const std::string& line, const std::string& root, const ReportContext& ctx) {
    TPermanentLink link = ReadPermanentLink(line);
    const size_t at = LowerAscii(link.pattern).find(LowerAscii(ctx.downloadDir));
    if (at != std::string::npos) link.pattern.erase(at, ctx.downloadDir.size());
    link.pattern.insert(0, root);
    return WritePermanentLink(link);
}

// Steps of the permanent list: its versions found on disk, saved as p-report.log; true when there are any.
bool WritePermanentLog(const std::string& root, const std::vector<std::string>& permanentLines,
                       const ReportContext& ctx) {
    std::vector<std::string> collected;
    const bool home = ctx.IsDownloadDir(root);
    for (size_t i = 0; i < permanentLines.size(); ++i) {
        const std::string line = home ? permanentLines[i] : RebasedLine(permanentLines[i], root, ctx);
        for (std::string& entry : ListOfPermanents(line, root, ctx)) collected.push_back(std::move(entry));
        // With four links the second gives 1 + 19 * 2 / 4 = 10, and the last reaches 20. An empty
        // list skips the loop, so there is no division by zero.
        ctx.prompter.SetProgress(
            1 + static_cast<int>((kPermanentProgressEnd - 1) * (i + 1) / permanentLines.size()));
        ctx.KeepAliveNow();
    }
    // Each link's entries came sorted, but the page groups by day across links.
    SortNoCase(collected);
    if (collected.empty()) {
        // An old log must go, because createPermanentReportHTML decides by the file's existence.
        DeleteFile(root + "p-report.log");
        return false;
    }
    if (SaveLines(root + "p-report.log", collected)) return true;
    ctx.Diagnose("report: cannot write " + root + "p-report.log");
    return false;
}

std::string ProgressText(const std::string& root, const ReportContext& ctx) {
    std::string text = std::string(kReportProgressFor.In(ctx.lang)) + ctx.ConfigName() + "'";
    if (!ctx.IsDownloadDir(root)) text += "\r\n" + std::string(kReportProgressIn) + root + "'";
    return text;
}

bool WriteReport(bool force, const std::string& root, const std::vector<std::string>& permanentLines,
                 const ReportContext& ctx) {
    const bool havePermanent = WritePermanentLog(root, permanentLines, ctx);
    // A page from an earlier run must not survive when this run finds nothing to list.
    DeleteFile(root + "report.htm");
    CreateImportReports(
        root,
        ImportReportRun{.force = force, .progressFrom = kPagesProgressFrom, .progressTo = kPagesProgressTo},
        ctx);
    const bool home = ctx.IsDownloadDir(root);
    // The group log has to hold this configuration before makeMainReport reads it. That call comes
    // last, after the pages, since it skips an entry whose report.htm is missing.
    if (home) checkGroupConfigs(ctx);
    const bool importList = createImportListHTML(havePermanent, root, ctx);
    createPermanentReportHTML(importList, root, ctx);
    if (!createFrameIndex(root, ctx)) return false;
    if (home) makeMainReport(ctx);
    return true;
}

bool ConfirmedToInspectAll(const ReportContext& ctx) {
    DialogOptions options;
    options.unattended = mrOk;
    return ctx.prompter.MessageDialog(std::string(kInspectAllQuestion.In(ctx.lang)), MsgKind::Confirmation,
                                      ctx.lang, mbOK | mbCancel, options) == mrOk;
}

// While a run proceeds: its progress shown and the windows disabled; afterwards both as they were (the
// configuration window's state applies to both), also when the run ends with an error.
class RunShown {
public:
    // The window state is read in the initialiser list, before the windows are disabled; read
    // later it would be false, and the destructor would leave them disabled.
    RunShown(const std::string& text, ReportWindows* windows, const ReportContext& ctx)
        : windows_(windows), ctx_(ctx), wasEnabled_(!windows || windows->ConfigurationWindowEnabled()) {
        DialogOptions options;
        options.title = std::string(kReportProgressTitle.In(ctx.lang));
        ctx.prompter.ShowProgress(text, 0, ctx.lang, options);
        if (windows_) windows_->SetWindowsEnabled(false);
        ctx.KeepAliveNow();
    }
    ~RunShown() {
        if (windows_) windows_->SetWindowsEnabled(wasEnabled_);
        ctx_.prompter.CloseProgress();
    }
    RunShown(const RunShown&) = delete;
    RunShown& operator=(const RunShown&) = delete;

private:
    ReportWindows* windows_;
    const ReportContext& ctx_;
    bool wasEnabled_;
};

}  // namespace

bool reportcreator(bool ask, std::string root, bool confirm, const std::vector<std::string>& permanentLines,
                   const ReportContext& ctx, ReportWindows* windows) {
    // `ask` is also the `force` of the run, so a full rebuild goes ahead without the question when
    // `confirm` is false.
    if (ask && confirm && !ConfirmedToInspectAll(ctx)) return false;
    root = WithSeparator(std::move(root));
    std::string failure;
    if (!forcedirectoriesPLUS(root, ctx.prompter, ctx.lang, &failure)) {
        ctx.Diagnose("report: cannot create " + root + ": " + failure);
        return false;
    }
    // The name keeps the object alive until WriteReport has returned; a temporary would end on
    // this line.
    RunShown shown(ProgressText(root, ctx), windows, ctx);
    return WriteReport(ask, root, permanentLines, ctx);
}

bool RunReportCommand(bool all, ReportBookkeeping& pending, const std::vector<std::string>& permanentLines,
                      const ReportContext& ctx, ReportWindows* windows) {
    if (all && !ConfirmedToInspectAll(ctx)) return false;
    try {
        savereportlists(pending, ctx);
    } catch (const std::filesystem::filesystem_error& error) {
        // The lines not written stay pending.
        ctx.Diagnose(std::string("savereportlists : ") + error.what());
    }
    return reportcreator(all, ctx.downloadDir, false, permanentLines, ctx, windows);
}

void showreport(const std::string& path, ReportKeys keys, const TConfiguration& config, ReportOpener& opener,
                const KeepAlive& keepAlive) {
    // Shift suppresses the opening altogether; Control or the setting asks for a new window.
    if (keys.shift) return;
    if (keepAlive) keepAlive();
    opener.OpenReport(FileUrlOfPath(path), config.SlideShowNewWindow || keys.control);
}

}  // namespace tramel
