#include "reports/GroupLogs.h"

#include <filesystem>
#include <vector>

#include "engine/LocalFiles.h"
#include "engine/UrlNames.h"
#include "engine/text/HtmlText.h"
#include "engine/text/StrDiv.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"
#include "reports/ReportFiles.h"
#include "reports/ReportPages.h"
#include "reports/ReportTexts.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

std::string ConfigLine(const ReportContext& ctx) {
    return "\"" + ctx.configFileName + "\";\"" + ctx.downloadDir + "\"";
}

}  // namespace

std::string GroupLogPath(const ReportContext& ctx) {
    const std::string& group = ctx.config.Group;
    return ctx.programDir + (group.empty() ? std::string("configs") : ValidDirName(group)) + ".log";
}

void updateConfigLog(const std::string& log, bool leaveOut, const ReportContext& ctx) {
    std::vector<std::string> lines = LoadLines(log);
    const std::string own = ShortFilename(ctx.configFileName);
    std::erase_if(lines, [&own](const std::string& line) {
        return ShortFilename(GetField(line, ";", "\"", 0)) == own;
    });
    // The old line is gone by now, so appending moves the configuration to the end without a
    // second entry.
    if (!leaveOut) lines.push_back(ConfigLine(ctx));
    if (!lines.empty()) {
        if (!SaveLines(log, lines)) ctx.Diagnose("report: cannot write the group log " + log);
        return;
    }
    DeleteFile(log);
    DeleteFile(fs::path(log).replace_extension(".htm"));
}

void checkConfigs(const ReportContext& ctx) {
    const std::string own = GroupLogPath(ctx);
    for (const std::string& name : FindMatchingFiles(ctx.programDir, "*.log")) {
        const std::string log = ctx.programDir + name;
        updateConfigLog(log, log != own, ctx);
    }
    // Needed even though the loop may have met this log: on a group's first report there is no
    // file to find, and this call creates it. A repeat does no harm, as the line is removed and
    // appended again.
    updateConfigLog(own, false, ctx);
}

void checkGroupConfigs(const ReportContext& ctx) {
    checkConfigs(ctx);
}

void makeMainReport(const ReportContext& ctx) {
    PageLines lines = HeadLines();
    lines.insert(lines.end(),
                 {"<TITLE>Report</TITLE>", "</HEAD>",
                  "<body text=\"#FFFFFF\" bgcolor=\"#000099\" link=\"#99FF99\" vlink=\"#CCCCCC\" "
                  "alink=\"#FFCC33\">"});
    AddFontLines(lines, ctx.config.ReportFontSize);
    lines.emplace_back(kConfigurationsHeading.In(ctx.lang));
    const std::vector<std::string> entries = LoadLines(GroupLogPath(ctx));
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::string dir = WithSeparator(GetField(*entry, ";", "\"", 1));
        if (!FileExists(dir + "report.htm")) continue;
        const std::string name = fs::path(GetField(*entry, ";", "\"", 0)).filename().string();
        lines.push_back("<nobr><A HREF=\"" + PageAddress(getURLfromFILE(dir)) + "report.htm\">" +
                        EscapeHtml(name) + "</A></nobr><BR>");
        lines.push_back("<BR>");
    }
    lines.insert(lines.end(), {"</BODY>", "</HTML>"});
    const std::string page = GroupPagePath(ctx);
    if (SaveLines(page, lines)) return;
    ctx.Diagnose("report: cannot write the group page " + page);
    erstellungsfehler(page, ctx);
}

}  // namespace tramel
