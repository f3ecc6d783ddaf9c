#include "startup/ClosingWork.h"

#include "reports/ReportLogs.h"
#include "startup/DownloadEngine.h"
#include "startup/Session.h"

namespace tramel {

bool SaveWorkForLater(Session& session, DownloadEngine& engine, Prompter& prompter) {
    if (session.config.Cache && session.cache) session.cache->CleanUp(prompter, session.language);
    const bool saved = engine.SaveDeferred();
    savereportlists(session.reports, session.downloadDir, prompter, session.language);
    return saved;
}

}  // namespace tramel
