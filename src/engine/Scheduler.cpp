#include "engine/Scheduler.h"

#include <QElapsedTimer>
#include <algorithm>
#include <system_error>

#include "config/Configuration.h"
#include "engine/Cache.h"
#include "engine/Diagnostics.h"
#include "engine/EntryRecord.h"
#include "engine/FtpCompletion.h"
#include "engine/FtpTransfer.h"
#include "engine/HttpTransfer.h"
#include "engine/LocalNames.h"
#include "engine/RunEndActions.h"
#include "engine/SchedulerView.h"
#include "engine/TransferHooks.h"
#include "engine/WorkLists.h"
#include "engine/text/Ascii.h"
#include "engine/text/UrlHtml.h"
#include "platform/FileSys.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

constexpr int kAutoCloseMs = 1000;

// FTP for "ftp://" addresses (after a login prefix), HTTP for everything else.
Protocol protocolOf(std::string_view address) {
    return StartsWithNoCase(address.substr(LoginPrefixEnd(address)), "ftp://") ? Protocol::Ftp
                                                                               : Protocol::Http;
}

}  // namespace

struct Scheduler::Slot {
    std::unique_ptr<TDownload> record;
    std::array<std::unique_ptr<SlotTransfer>, 2> transfers;  // by protocol, made on first use
    QElapsedTimer started;

    SlotTransfer* running() { return record ? transfers[static_cast<int>(record->protocol)].get() : nullptr; }
};

Scheduler::Scheduler(SchedulerContext context)
    : context_(std::move(context)),
      transferContext_(new TransferContext{context_.multi, context_.config, context_.cache, context_.reports,
                                           context_.prompter, context_.lang, context_.downloadDir,
                                           context_.caFile}),
      limit_(std::clamp(context_.config.Connections, 1, kSlots)) {
    pause_.setSingleShot(true);
    pause_.callOnTimeout([this] {
        loadlist();
        if (inUse_ < 1) NullConnections();
    });
    factories_[static_cast<int>(Protocol::Http)] = [this](TransferEvents events) {
        return std::make_unique<HttpTransfer>(*transferContext_, std::move(events));
    };
    factories_[static_cast<int>(Protocol::Ftp)] = [this](TransferEvents events) {
        return std::make_unique<FtpTransfer>(*transferContext_, std::move(events));
    };
    autoclose_.setSingleShot(true);
    autoclose_.callOnTimeout([this] {
        if (inUse_ < 1) context_.runEnd.CloseMainWindow();
    });
}

Scheduler::~Scheduler() = default;

const TDownload* Scheduler::Record(int slot) const {
    if (slot < 1 || slot > kSlots || !slots_[slot]) return nullptr;
    return slots_[slot]->record.get();
}

void Scheduler::loadlist() {
    while (inUse_ < limit_ && !context_.lists.liste.empty() && !context_.lists.hold)
        if (newdownload() < 0 && inUse_ >= kSlots) break;
}

int Scheduler::newdownload() {
    WorkLists& lists = context_.lists;
    if (lists.hold || lists.liste.empty() || inUse_ >= limit_) return -1;
    std::optional<TLinkEntry> entry = TakeEntry(lists);
    if (!entry) {
        updatetitle();
        return -1;
    }
    if (entry->target.empty()) {
        // Nothing can be saved for it: it leaves the run instead of holding the total up for ever.
        --lists.workCount;
        updatetitle();
        context_.diagnostics.errormessage("entry without a target: " + eintragsplit(*entry));
        return -1;
    }
    TDownload seed = DownloadOfEntry(*entry);
    if ((entry->freshness == "0" || entry->freshness == "1") && context_.config.Cache) {
        std::optional<Cache::Copy> copy = context_.cache.Lookup(entry->address);
        seed.freshness = copy ? copy->storedAt : "0";
        if (copy) seed.cacheFile = copy->file;
    }
    context_.diagnostics.CheckLinkTable(*entry);
    int slot = createdownload(std::move(seed));
    // No free slot: the entry waits at the head of the list instead of being lost.
    if (slot < 0) listeinsert(lists, 0, std::move(*entry));
    return slot;
}

int Scheduler::createdownload(TDownload seed) {
    beepDone_ = false;
    int slot = 1;
    while (slot <= kSlots && slots_[slot] && slots_[slot]->record) ++slot;
    if (slot > kSlots) return -1;
    seed.protocol = protocolOf(seed.requestURL.empty() ? seed.URL : seed.requestURL);
    if (!slots_[slot]) slots_[slot] = std::make_unique<Slot>();
    Slot& s = *slots_[slot];
    if (inUse_++ == 0) context_.view.RunStarted();

    if (seed.requestURL.empty()) seed.requestURL = seed.URL;
    seed.redirectChain.push_back(seed.requestURL);
    seed.slot = slot;
    seed.state = kRunning;
    s.record = std::make_unique<TDownload>(std::move(seed));
    updatetitle();
    // A form's data is not part of what the panel shows.
    std::string address = s.record->requestURL.substr(0, s.record->requestURL.find("??"));
    context_.view.SlotStarted(slot, UnescapeURL(address), address);
    s.started.start();
    transferOf(slot, s.record->protocol).Start(*s.record);
    return slot;
}

void Scheduler::SetTransferFactory(Protocol protocol, SlotTransferFactory factory) {
    factories_[static_cast<int>(protocol)] = std::move(factory);
}

SlotTransfer& Scheduler::transferOf(int slot, Protocol protocol) {
    std::unique_ptr<SlotTransfer>& transfer = slots_[slot]->transfers[static_cast<int>(protocol)];
    if (!transfer) {
        TransferEvents events;
        events.headersArrived = [this, slot] { slots_[slot]->started.start(); };
        events.progress = [this, slot](int64_t received, int64_t announced) {
            guarded("DocData", [&] { onProgress(slot, received, announced); });
        };
        events.status = [this, slot](const std::string& text) { context_.view.SlotStatus(slot, text); };
        events.redirect = [this, slot](const std::string& url, bool merged) {
            guarded("LocChange", [&] { onRedirect(slot, url, merged); });
        };
        events.done = [this, slot](TransferOutcome outcome) {
            guarded("reqdone", [&] { onDone(slot, std::move(outcome)); });
        };
        events.savedIn = [this](const std::string& dir) { context_.hooks.ShowDirectory(dir); };
        events.diagnostic = [this](const std::string& text) { context_.diagnostics.errormessage(text); };
        transfer = factories_[static_cast<int>(protocol)](std::move(events));
    }
    return *transfer;
}

// Errors inside event handlers are never shown: they go to the diagnostic log with the handler's name.
void Scheduler::guarded(const char* handler, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        context_.diagnostics.errormessage(std::string(handler) + " " + error.what());
    }
}

void Scheduler::onProgress(int slot, int64_t received, int64_t announced) {
    if (!onlineCheckStarted_) {
        onlineCheckStarted_ = true;
        context_.hooks.StartOnlineCheck();
    }
    Slot& s = *slots_[slot];
    context_.view.ProgressChanged(
        slot, HttpProgressTexts(received, announced, s.record->saved, s.started.elapsed()));
}

void Scheduler::onRedirect(int slot, const std::string& url, bool merged) {
    TDownload seed = *slots_[slot]->record;  // the page keeps the identity of the link that led to it
    seed.requestURL = url;
    seed.redirected = false;  // the follow-up is counted for the link, its query merged or not
    seed.cacheFile.clear();   // a cached copy belongs to the old address
    (void)merged;
    if (createdownload(seed) < 0) {
        seed.URL = url;
        putBack(seed, true);
    }
}

CompletionInput Scheduler::completionInput(const TDownload& record, const TransferOutcome& outcome) const {
    CompletionInput input;
    input.size = outcome.size;
    input.length = outcome.length;
    input.freshness = record.freshness;
    input.redirected = record.redirected;
    input.state = outcome.hopeless ? kRunning : record.state;
    input.tries = record.tries;
    input.tryAgain = outcome.hopeless ? 0 : context_.config.TryAgain;
    input.hasCachedCopy = !record.cacheFile.empty();
    input.failed = outcome.failed;
    input.busyOrHeld = inUse_ > limit_ || context_.lists.hold;
    return input;
}

void Scheduler::onDone(int slot, TransferOutcome outcome) {
    Slot& s = *slots_[slot];
    TDownload& record = *s.record;
    WorkLists& lists = context_.lists;
    if (!outcome.reason.empty()) context_.diagnostics.errormessage(outcome.reason);

    const CompletionInput input = completionInput(record, outcome);
    // FTP transfers make their own retries; what ends here is complete or spent.
    CompletionDecision decision =
        record.protocol == Protocol::Ftp ? DecideFtpCompletion(input) : DecideCompletion(input);
    if (decision.statePicture) context_.view.StatePictureChanged(slot, decision.statePicture);

    std::optional<TDownload> restartRecord;
    switch (decision.action) {
        case Completion::RestartNow:
            restartRecord = record;
            restartRecord->tries = record.state == kRetryRequested ? 0 : record.tries + 1;
            break;
        case Completion::BackToListe:
            putBack(record, false);
            break;
        case Completion::BackToTodolist:
            todolistadd(lists, PutBackEntry(record));
            ++lists.todoCount;
            --lists.workCount;
            break;
        case Completion::FromCache:
            completeFromCache(s);
            break;
        default:
            break;
    }
    if (decision.countsFinished) ++lists.finishedCount;

    // The slot counts as busy until its page is handed over: the follower keeps the window alive while
    // it works, and a pause timer firing then must not take the run for ended.
    if (outcome.isPage) {
        context_.view.StatePictureChanged(slot, kPicPage);
        context_.hooks.HandOverPage(record, outcome.pageBytes);
    }
    --inUse_;
    panelfree(slot);
    if (restartRecord) restart(std::move(*restartRecord));
    updatetitle();
    scheduleNext();
}

void Scheduler::completeFromCache(Slot& s) {
    TDownload& record = *s.record;
    fs::path copy = context_.cache.FileOf(record.cacheFile);
    std::string path =
        SaveNameOfDocument(record.target, FileNameOfURL(record.requestURL, "document.htm"), true);
    std::optional<std::string> bytes = ReadWholeFile(copy);
    if (!bytes) return context_.diagnostics.errormessage("cache copy unreadable: " + copy.string());
    record.target = path;
    // A cached page is the document as the server sent it: the link follower rewrites and saves it,
    // exactly as when it arrives, so an unchanged page keeps its rewritten links.
    if (LooksLikeHTML(*bytes) || IsPageName(path)) {
        context_.view.StatePictureChanged(record.slot, kPicPage);
        context_.hooks.HandOverPage(record, *bytes);
        return;
    }
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    fs::copy_file(copy, path, fs::copy_options::overwrite_existing, error);
    if (error) context_.diagnostics.errormessage("cache copy to " + path + ": " + error.message());
}

void Scheduler::restart(TDownload record) {
    record.state = kRunning;
    record.redirected = false;
    record.requestURL.clear();
    record.redirectChain.clear();
    TDownload copy = record;
    if (createdownload(std::move(record)) < 0) putBack(copy, true);
}

void Scheduler::putBack(const TDownload& record, bool atHead) {
    if (atHead)
        listeinsert(context_.lists, 0, PutBackEntry(record));
    else
        listeadd(context_.lists, PutBackEntry(record));
}

void Scheduler::panelfree(int slot) {
    slots_[slot]->record.reset();
    context_.view.SlotFreed(slot);
}

void Scheduler::scheduleNext() {
    if (!pause_.isActive()) pause_.start(std::max(0, context_.config.TransferPause));
}

void Scheduler::NullConnections() {
    context_.view.RunEnded();
    const TConfiguration& config = context_.config;
    if (config.FinishedBeep && !beepDone_) {
        beepDone_ = true;
        context_.runEnd.Beep();
    }
    context_.runEnd.CleanUp();
    if (config.ShowReport && !reportShown_) {
        reportShown_ = true;
        context_.runEnd.ShowReport();
    }
    if (context_.runEnd.AutoCloseChecked()) autoclose_.start(kAutoCloseMs);
}

void Scheduler::ConnectionsSpinEditChange(int limit) {
    limit_ = std::clamp(limit, 1, kSlots);
    if (inUse_ < limit_ && !context_.lists.liste.empty()) loadlist();
}

void Scheduler::updatetitle() {
    const WorkLists& lists = context_.lists;
    std::string status = std::to_string(lists.finishedCount) + "/" + std::to_string(lists.workCount);
    if (lists.todoCount >= 1) status += " (" + std::to_string(lists.todoCount) + ")";
    context_.view.TitleChanged(status, status + " - " + context_.configFileName + " - Tramel");
}

void Scheduler::RetrySlot(int slot) {
    if (!Record(slot)) return;
    slots_[slot]->record->state = kRetryRequested;
    slots_[slot]->running()->Abort();
}

void Scheduler::CancelSlot(int slot) {
    if (Record(slot)) slots_[slot]->running()->Abort();
}

void Scheduler::AbortAllToDefer() {
    context_.lists.hold = true;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (!Record(slot)) continue;
        slots_[slot]->record->state = kAbortedToDefer;
        slots_[slot]->running()->Abort();
    }
}

}  // namespace tramel
