/*
 * Builds a report context from the session, and uses such a context to flush the pending lists
 * before the pages are rebuilt.
 */
#include "startup/SessionReports.h"

#include "reports/ReportLogs.h"

namespace tramel {

ReportContext ReportContextFor(const Session& session, Prompter& prompter, KeepAlive keepAlive,
                               std::function<void(const std::string&)> diagnostic) {
    ReportContext ctx{session.config,         session.downloadDir, session.programDir,
                      session.configFileName, session.language,    prompter};
    ctx.keepAlive = std::move(keepAlive);
    ctx.diagnostic = std::move(diagnostic);
    return ctx;
}

bool WriteSessionReports(Session& session, const ReportContext& ctx, ReportWindows* windows) {
    savereportlists(session.reports, ctx);
    // The result is that of the page build alone; it says nothing about the flush before it.
    return reportcreator(false, session.downloadDir, true, session.permanent.lines, ctx, windows);
}

}  // namespace tramel
