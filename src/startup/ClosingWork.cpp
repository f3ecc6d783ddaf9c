#include "startup/ClosingWork.h"

#include <filesystem>

#include "engine/Diagnostics.h"
#include "reports/ReportLogs.h"
#include "startup/DownloadEngine.h"
#include "startup/Session.h"
#include "startup/SessionReports.h"

namespace tramel {

bool SaveWorkForLater(Session& session, DownloadEngine& engine, Prompter& prompter) {
    // The report lists below look at what the run saved: all of it is on disk first.
    engine.FinishWriting();
    if (session.config.Cache && session.cache) session.cache->CleanUp(prompter, session.language);
    const bool saved = engine.SaveDeferred();
    const auto diagnose = [&engine](const std::string& reason) {
        engine.DiagnosticLog().errormessage(reason);
    };
    try {
        savereportlists(session.reports, ReportContextFor(session, prompter, {}, diagnose));
    } catch (const std::filesystem::filesystem_error& error) {
        // The lines not written stay pending in memory only: the log says what was lost.
        diagnose(std::string("close : savereportlists : ") + error.what());
    }
    return saved;
}

}  // namespace tramel
