#pragma once
// Processing the permanent links: each chosen link becomes an entry at the end of the work list, with
// its save pattern filled for today, and a pending line for the permanent report.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "config/Configuration.h"
#include "config/PermanentSection.h"
#include "engine/ReportBookkeeping.h"
#include "engine/WorkLists.h"
#include "platform/SecretStore.h"
#include "ui/Prompter.h"

namespace tramel {

// Who asked for the processing.
enum class PermanentSender {
    LoadButton,  // the list window's "load": the selected rows, active or not, without a question
    Command,     // the main window's command or the daily run at start: the active lines, after asking
    Script,      // "/permanent": the active lines without asking (the command line was the answer)
};

// What the processing works on and the program around it. The callbacks may be left unset.
struct PermanentContext {
    const TConfiguration& config;
    const PermanentSection& permanent;  // stored lines: passwords protected
    WorkLists& lists;
    ReportBookkeeping& reports;
    SecretStore& secrets;
    Prompter& prompter;
    char language;
    std::string downloadDir;
    std::function<void()> showMainWindow{};
    std::function<void()> clearAutoclose{};    // the main window's "autoclose" box
    std::function<void()> clearReportShown{};  // so that the report opens again at the end of this run
    std::function<void()> showListWindow{};    // "show &list" of the all-inactive message
    std::function<void()> updatetitle{};
    std::function<void()> loadlist{};
};

// Queues the chosen lines (`selectedRows`: the rows selected in the list window, for LoadButton) and
// starts loading. A line whose entry joined the run from todo.lst already is not queued again. Returns
// the indexes of the lines whose entries are in the run.
std::vector<size_t> processpermanenttodolist1Click(const PermanentContext& context, PermanentSender sender,
                                                   const std::vector<size_t>& selectedRows = {},
                                                   std::time_t now = std::time(nullptr));

// The entry of a permanent line (passwords in the clear) queued `now`, with the config's name rule.
TLinkEntry PermanentEntry(const std::string& plainLine, bool cgiToHtml, std::time_t now);

// The indexes of the lines whose letter in `inactiveFlags` is "a" or missing.
std::vector<size_t> ActiveLines(const PermanentSection& permanent);

}  // namespace tramel
