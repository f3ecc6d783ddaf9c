#pragma once
// The configuration groups: one log per group in the program directory lists the configurations that
// have a report (quoted configuration file; quoted download directory), and its page links their reports.
#include <string>

#include "reports/ReportContext.h"

namespace tramel {

// The open configuration's group log: "configs.log" for the empty group, else the group's name + ".log".
std::string GroupLogPath(const ReportContext& ctx);

// Rewrites the group log `log`: the open configuration's line is removed and, unless `leaveOut`,
// appended again. A log left without lines is deleted with its page.
void updateConfigLog(const std::string& log, bool leaveOut, const ReportContext& ctx);

// Lists the open configuration in its own group's log only (as that log's last line).
void checkConfigs(const ReportContext& ctx);
void checkGroupConfigs(const ReportContext& ctx);

// Writes the group page of the open configuration's group: its configurations with a report, newest
// entry first. The user is told when it cannot be written.
void makeMainReport(const ReportContext& ctx);

}  // namespace tramel
