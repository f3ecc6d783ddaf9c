#pragma once
// The reports of the open configuration, written from the session: the pending lists flushed and the
// pages rebuilt, as report mode, the end of a headless import and the main window's commands do it.
#include <functional>
#include <string>

#include "pages/links/KeepAlive.h"
#include "reports/ReportContext.h"
#include "reports/ReportCreator.h"
#include "startup/Session.h"

namespace tramel {

// The report context of the session's configuration.
ReportContext ReportContextFor(const Session& session, Prompter& prompter, KeepAlive keepAlive = {},
                               std::function<void(const std::string&)> diagnostic = {});

// Flushes the pending report lists and writes the report of the download directory; true when written
// (the page to open is then FrameIndexPath of the download directory, "all.htm").
bool WriteSessionReports(Session& session, const ReportContext& ctx, ReportWindows* windows = nullptr);

}  // namespace tramel
