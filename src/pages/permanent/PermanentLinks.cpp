#include "pages/permanent/PermanentLinks.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/LocalNames.h"
#include "engine/UrlNames.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/permanent/PermanentLinksFormat.h"
#include "pages/permanent/PermanentLinksTexts.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"

namespace tramel {

namespace {

namespace fs = std::filesystem;

// A default no file name can equal (names stand after the last "/"): marks an address without a name.
constexpr std::string_view kNoName = "/";

void Call(const std::function<void()>& callback) {
    if (callback) callback();
}

std::string Quoted(const std::string& value) {
    return "\"" + value + "\";";
}

// The local date and time of the last change of `file`, as the cache and the freshness check read it.
std::string ModificationText(const std::string& file) {
    const std::optional<std::time_t> when = ModificationTime(file);
    if (!when) return "1";
    return ShortDateText(*when) + " " + ShortTimeText(*when);
}

// The question lists each line by its title and, beside it, where it saves: a configuration from
// elsewhere can aim its patterns anywhere. Field 0 of an item carries the line's index.
std::string ChoiceItem(size_t index, const TPermanentLink& link) {
    const std::string title = link.title.empty() ? ShownAddress(link.address) : link.title;
    return std::to_string(index) + ";;\"" + title + "   [" + link.pattern + "]\";";
}

std::vector<size_t> AskWhichToLoad(const PermanentContext& context, const std::vector<size_t>& active) {
    std::vector<std::string> items;
    for (size_t index : active)
        items.push_back(ChoiceItem(index, ReadPermanentLink(context.permanent.lines[index])));
    std::vector<size_t> chosen;
    for (const std::string& item : context.prompter.SelectionDialog(
             items, ProcessPermanentQuestion(active.size(), context.language), context.language))
        chosen.push_back(std::stoul(GetField(item, ";", "\"", 0)));
    return chosen;
}

void ShowAllInactive(const PermanentContext& context) {
    if (context.downloadDir.empty()) return;
    DialogOptions options;
    options.okCaption = kShowListCaption.In(context.language);
    // Unattended, nothing is shown: there is nobody to look at the list.
    options.unattended = mrCancel;
    const int answer =
        context.prompter.MessageDialog(AllInactiveMessage(context.permanent.lines.size(), context.language),
                                       MsgKind::Information, context.language, mbOK | mbCancel, options);
    if (answer == mrOk) Call(context.showListWindow);
}

std::optional<std::vector<size_t>> Candidates(const PermanentContext& context, PermanentSender sender,
                                              const std::vector<size_t>& selectedRows) {
    if (sender == PermanentSender::LoadButton) {
        std::vector<size_t> rows = selectedRows;
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::vector<size_t> active = ActiveLines(context.permanent);
    if (active.empty()) {
        if (sender == PermanentSender::Command) ShowAllInactive(context);
        return std::nullopt;
    }
    if (sender == PermanentSender::Script) return active;
    return AskWhichToLoad(context, active);
}

}  // namespace

std::vector<size_t> ActiveLines(const PermanentSection& permanent) {
    std::vector<size_t> active;
    for (size_t i = 0; i < permanent.lines.size(); ++i)
        if (i >= permanent.inactiveFlags.size() || permanent.inactiveFlags[i] == 'a') active.push_back(i);
    return active;
}

TLinkEntry PermanentEntry(const std::string& plainLine, bool cgiToHtml, std::time_t now) {
    TPermanentLink link = ReadPermanentLink(plainLine);
    const std::string name = FileNameOfURL(link.address, "document.htm");
    std::string target = getRealDateiName(link.pattern, name, 0, now);
    if (cgiToHtml) target = cgiTOhtml(target);
    std::string earlier, freshness;
    if (!link.checkModified.empty() && link.checkModified != "0") {
        earlier = getLastExistingDateiName(link.pattern, name, now);
        freshness = earlier.empty() ? "1" : ModificationText(earlier);
    }
    if (!target.empty() && target.back() == kPathSep) {
        // The date directory is added here once; the entry then says so, or the transfer would add
        // another one below it.
        if (link.dateDir == "1") {
            target = DateDirTarget(target, true, now);
            link.dateDir = "0";
        }
        if (std::string file = FileNameOfURL(link.address, kNoName); file != kNoName) target += file;
    }
    return ParseLinkEntry(Quoted(link.address) + Quoted(link.referer) + Quoted(earlier) + Quoted(target) +
                          Quoted(link.dateDir) + Quoted(link.overwrite) + Quoted(freshness) +
                          Quoted(link.range) + Quoted(link.level) + Quoted(link.thumbnails));
}

std::vector<size_t> processpermanenttodolist1Click(const PermanentContext& context, PermanentSender sender,
                                                   const std::vector<size_t>& selectedRows, std::time_t now) {
    Call(context.showMainWindow);
    const PermanentSection& permanent = context.permanent;
    if (permanent.lines.empty()) return {};
    Call(context.clearAutoclose);
    Call(context.clearReportShown);

    std::optional<std::vector<size_t>> candidates = Candidates(context, sender, selectedRows);
    if (!candidates) return {};
    std::vector<size_t> queued;
    for (size_t index : *candidates) {
        if (index >= permanent.lines.size() || permanent.lines[index].empty()) continue;
        const std::string line = RevealPermanentLogin(permanent.lines[index], context.secrets);
        TLinkEntry entry = PermanentEntry(line, context.config.CgiToHTML, now);
        // Today's version may be on its way already, from an interrupted run's todo.lst, its report line
        // written by that run.
        if (context.lists.JoinsOnce(entry, WorkSource::PermanentLinks)) {
            context.reports.PermanentReportLines.push_back(
                PermanentReportLine(entry.target, context.downloadDir, ReadPermanentLink(line).title, now));
            context.lists.Queue(std::move(entry));
        }
        queued.push_back(index);
    }
    context.lists.hold = false;
    Call(context.updatetitle);
    Call(context.loadlist);
    return queued;
}

}  // namespace tramel
