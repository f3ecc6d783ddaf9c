#include "engine/Scheduler.h"

#include <QElapsedTimer>
#include <algorithm>
#include <random>
#include <system_error>

#include "config/Configuration.h"
#include "engine/Cache.h"
#include "engine/Diagnostics.h"
#include "engine/EntryRecord.h"
#include "engine/FtpCompletion.h"
#include "engine/FtpTransfer.h"
#include "engine/HttpTransfer.h"
#include "engine/LocalNames.h"
#include "engine/NetLimits.h"
#include "engine/PageDocument.h"
#include "engine/RedirectRules.h"
#include "engine/RobotsGate.h"
#include "engine/RunEndActions.h"
#include "engine/RunTexts.h"
#include "engine/SchedulerView.h"
#include "engine/TransferHooks.h"
#include "engine/WorkLists.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"
#include "platform/net/BackgroundSaver.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

constexpr int kAutoCloseMs = 1000;

int RandomMs(int most) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, most)(engine);
}

// FTP for "ftp://" addresses (after a login prefix), HTTP for everything else.
Protocol protocolOf(std::string_view address) {
    return StartsWithNoCase(address.substr(LoginPrefixEnd(address)), "ftp://") ? Protocol::Ftp
                                                                               : Protocol::Http;
}

}  // namespace

struct Scheduler::Slot {
    std::unique_ptr<TDownload> record;
    std::array<std::unique_ptr<SlotTransfer>, 2> transfers;  // by protocol, made on first use
    std::optional<TDownload> followUp;                       // a redirect waiting for this slot
    QElapsedTimer started;
    std::string server;      // the one the transfer is connected to
    bool cancelled = false;  // by the user: not retried
    bool deferred = false;   // its entry is on the deferred list already

    SlotTransfer* running() { return record ? transfers[static_cast<int>(record->protocol)].get() : nullptr; }
};

Scheduler::Scheduler(SchedulerContext context)
    : context_(std::move(context)),
      transferContext_(new TransferContext{context_.multi, context_.saver, context_.config, context_.cache,
                                           context_.reports, context_.prompter, context_.lang,
                                           context_.downloadDir, context_.caFile, context_.cookies}),
      limit_(std::clamp(context_.config.Connections, 1, kSlots)),
      retries_([this] { carryOn(); }) {
    pause_.setSingleShot(true);
    pause_.callOnTimeout([this] { carryOn(); });
    starter_.setSingleShot(true);
    starter_.callOnTimeout([this] { startPending(); });
    factories_[static_cast<int>(Protocol::Http)] = [this](TransferEvents events) {
        return std::make_unique<HttpTransfer>(*transferContext_, std::move(events));
    };
    factories_[static_cast<int>(Protocol::Ftp)] = [this](TransferEvents events) {
        return std::make_unique<FtpTransfer>(*transferContext_, std::move(events));
    };
    if (context_.robots)
        robotsGate_ = std::make_unique<RobotsGate>(
            RobotsGateContext{context_.multi, context_.config, *context_.robots, context_.caFile,
                              [this](const std::string& text) { context_.diagnostics.errormessage(text); },
                              [this](std::vector<TLinkEntry> entries) {
                                  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
                                      listeinsert(context_.lists, 0, std::move(*entry));
                                  carryOn();
                              }});
    autoclose_.setSingleShot(true);
    autoclose_.callOnTimeout([this] {
        if (idle()) context_.runEnd.CloseMainWindow();
    });
}

Scheduler::~Scheduler() = default;

const TDownload* Scheduler::Record(int slot) const {
    if (slot < 1 || slot > kSlots || !slots_[slot]) return nullptr;
    return slots_[slot]->record.get();
}

void Scheduler::loadlist() {
    startDueRetries();
    while (inUse_ < limit_ && !context_.lists.liste.empty() && !context_.lists.hold && !paused_)
        if (newdownload() < 0 && inUse_ >= kSlots) break;
}

int Scheduler::newdownload() {
    WorkLists& lists = context_.lists;
    if (lists.hold || paused_ || lists.liste.empty() || inUse_ >= limit_) return -1;
    std::optional<TLinkEntry> entry = TakeEntry(lists);
    if (!entry) {
        updatetitle();
        return -1;
    }
    if (entry->target.empty()) {
        // Nothing can be saved for it: it leaves the run instead of holding the total up for ever.
        lists.Drop();
        updatetitle();
        context_.diagnostics.errormessage("entry without a target: " + LoggedAddress(entry->address));
        return -1;
    }
    if (!robotsLetThrough(*entry)) return -1;
    // Its server has all the connections it may have: the entry waits without a slot, others go first.
    if (std::string server = ServerSlots::ServerOf(entry->address); servers_.Busy(server, perServerLimit())) {
        servers_.Park(server, std::move(*entry));
        return -1;
    }
    TDownload seed = DownloadOfEntry(*entry);
    if (seed.freshness.ConsultsCache() && context_.config.Cache) {
        std::optional<Cache::Copy> copy = context_.cache.Lookup(entry->address);
        seed.freshness = copy ? Freshness(copy->storedAt) : Freshness();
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
    s.cancelled = s.deferred = false;
    if (std::exchange(runOver_, false)) failures_.Clear();
    if (inUse_++ == 0) context_.view.RunStarted();

    if (seed.requestURL.empty()) seed.requestURL = seed.URL;
    seed.redirectChain.push_back(seed.requestURL);
    s.server = ServerSlots::ServerOf(seed.requestURL);
    servers_.Occupy(s.server);
    seed.slot = slot;
    seed.state = TransferState::Running;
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
    context_.view.BytesReceived(slot, received);
    context_.view.ProgressChanged(
        slot, HttpProgressTexts(received, announced, s.record->saved, s.started.elapsed()));
}

void Scheduler::onRedirect(int slot, const std::string& url, bool merged) {
    TDownload seed = *slots_[slot]->record;  // the page keeps the identity of the link that led to it
    seed.requestURL = url;
    seed.redirected = false;  // the follow-up is counted for the link, its query merged or not
    seed.cacheFile.clear();   // a cached copy belongs to the old address
    (void)merged;
    // A login belongs to the server it was given for; a redirect elsewhere never carries it along.
    if (!SameOrigin(url, slots_[slot]->record->requestURL)) {
        seed.user.clear();
        seed.password.clear();
    }
    // No free slot: the follow-up takes this one when it is freed, with its chain and link table, so a
    // loop is still noticed however busy the slots are.
    // So does one whose server is busy: this transfer's connection is one of that server's.
    // One to a server whose robots.txt has not cleared it goes through the work list, and so the gate.
    if (!robotsKnowAllowed(url)) {
        seed.URL = seed.requestURL;
        return putBack(seed, true);
    }
    if (serverBusy(url) || createdownload(seed) < 0) slots_[slot]->followUp = std::move(seed);
}

CompletionInput Scheduler::completionInput(const TDownload& record, const TransferOutcome& outcome) const {
    CompletionInput input;
    input.size = outcome.size;
    input.length = outcome.length;
    input.freshness = record.freshness;
    input.redirected = record.redirected;
    input.state = outcome.hopeless ? TransferState::Running : record.state;
    input.tries = record.tries;
    bool final = outcome.hopeless || slots_[record.slot]->cancelled;
    input.tryAgain = final ? 0 : context_.config.TryAgain;
    input.hasCachedCopy = !record.cacheFile.empty();
    input.failed = outcome.failed;
    input.busyOrHeld = inUse_ > limit_ || context_.lists.hold;
    input.retryAfter = outcome.retryAfter;
    input.retryAfterMax = context_.config.RetryAfterMax;
    return input;
}

void Scheduler::onDone(int slot, TransferOutcome outcome) {
    Slot& s = *slots_[slot];
    TDownload& record = *s.record;
    WorkLists& lists = context_.lists;
    // What the user asked for with the panel's buttons comes before what the transfer found.
    if (outcome.finishedUnsaved && record.state == TransferState::Running)
        record.state = TransferState::FinishedUnsaved;
    const CompletionInput input = completionInput(record, outcome);
    // FTP transfers make their own retries; what ends here is complete or spent.
    CompletionDecision decision =
        record.protocol == Protocol::Ftp ? DecideFtpCompletion(input) : DecideCompletion(input);
    // Deferred the moment it was stopped: its entry must not be kept or counted a second time.
    if (s.deferred) decision = {Completion::Left, StatePicture::GivenUp, false};
    bool retried = decision.statePicture == StatePicture::Retried;
    if (retried || decision.action == Completion::GivenUp || !outcome.reason.empty()) {
        std::string reason = failureReason(record, outcome, input);
        if (decision.action == Completion::GivenUp && !s.cancelled)
            giveUp(record, reason);
        else
            context_.diagnostics.errormessage(reason);
    }
    if (decision.statePicture != StatePicture::None)
        context_.view.StatePictureChanged(slot, decision.statePicture);

    std::optional<TDownload> restartRecord;
    switch (decision.action) {
        case Completion::RestartNow:
            // Asked for by the user: at once. Otherwise after a wait, without holding the connection.
            if (record.state == TransferState::RetryRequested) {
                restartRecord = record;
                restartRecord->tries = 0;
            } else {
                TDownload later = record;
                ++later.tries;
                retries_.Add(std::move(later), RetryWait(record.tries, outcome.retryAfter, context_.backoff));
            }
            break;
        case Completion::BackToListe:
            putBack(record, false);
            break;
        case Completion::BackToTodolist:
            lists.DeferFromRun(PutBackEntry(record));
            break;
        case Completion::FromCache:
            completeFromCache(s);
            break;
        default:
            break;
    }
    // A page and a cached copy are finished once they are saved.
    if (decision.countsFinished && !outcome.isPage && decision.action != Completion::FromCache)
        lists.Finish(PutBackEntry(record));

    // The slot counts as busy until its page is handed over: the follower keeps the window alive while
    // it works, and a pause timer firing then must not take the run for ended.
    if (outcome.isPage) {
        context_.view.StatePictureChanged(slot, StatePicture::Page);
        handOverPage(record, outcome.pageBytes, decision.countsFinished);
    }
    --inUse_;
    std::optional<TDownload> followUp = std::exchange(s.followUp, std::nullopt);
    panelfree(slot);
    // They start once this transfer's done event has returned: the slot's transfer object, which may
    // take them, is still inside it.
    if (followUp) pendingStarts_.push_back({std::move(*followUp), true});
    if (restartRecord) pendingStarts_.push_back({std::move(*restartRecord), false});
    if (!pendingStarts_.empty()) starter_.start(0);
    updatetitle();
    scheduleNext();
}

void Scheduler::completeFromCache(Slot& s) {
    TDownload& record = *s.record;
    fs::path copy = context_.cache.FileOf(record.cacheFile);
    std::string path =
        SaveNameOfDocument(record.target, FileNameOfURL(record.requestURL, "document.htm"), true);
    std::error_code error;
    const std::uintmax_t size = fs::file_size(copy, error);
    const bool followable = !error && size <= PageLimit(context_.config);
    std::optional<std::string> bytes = followable ? ReadWholeFile(copy) : std::nullopt;
    const auto fail = [&](const std::string& reason) {
        giveUp(record, reason + " " + LoggedAddress(record.requestURL));
        context_.view.StatePictureChanged(record.slot, StatePicture::GivenUp);
    };
    if (error || (followable && !bytes)) return fail("cache copy unreadable: " + copy.string());
    record.target = path;
    // A cached page is the document as the server sent it: the link follower rewrites and saves it,
    // exactly as when it arrives, so an unchanged page keeps its rewritten links.
    const bool page = IsPageDocument(bytes ? std::string_view(*bytes) : std::string_view(), path);
    if (bytes && page) {
        context_.view.StatePictureChanged(record.slot, StatePicture::Page);
        return handOverPage(record, *bytes, true);
    }
    if (!followable && page)
        context_.diagnostics.errormessage("cached page of " + std::to_string(size) +
                                          " bytes is over the page limit: copied, links not followed " +
                                          LoggedAddress(record.requestURL));
    fs::create_directories(fs::path(path).parent_path(), error);
    fs::copy_file(copy, path, fs::copy_options::overwrite_existing, error);
    if (error) return fail("cache copy to " + path + ": " + error.message());
    context_.lists.Finish(PutBackEntry(record));
}

void Scheduler::handOverPage(const TDownload& record, const std::string& bytes, bool counts) {
    auto saved = [this, alive = std::weak_ptr<int>(life_), counts,
                  done = PutBackEntry(record)](const std::string& failure) {
        // Not saved, it is not finished; the follower has logged why.
        if (alive.expired() || !counts || !failure.empty()) return;
        context_.lists.Finish(done);
        updatetitle();
    };
    context_.hooks.HandOverPage(record, bytes, std::move(saved));
}

void Scheduler::startPending() {
    for (PendingStart& start : std::exchange(pendingStarts_, {})) {
        if (start.followUp)
            startFollowUp(std::move(start.record));
        else
            restart(std::move(start.record));
    }
}

void Scheduler::startFollowUp(TDownload record) {
    if (context_.lists.hold || paused_) {
        record.URL = record.requestURL;
        return putBack(record, true);
    }
    createdownload(std::move(record));
}

void Scheduler::restart(TDownload record) {
    record.state = TransferState::Running;
    record.redirected = false;
    record.requestURL.clear();
    record.redirectChain.clear();
    TDownload copy = record;
    // A busy server's restart waits at the head of the work list, which holds it back like any entry.
    if (paused_ || serverBusy(copy.URL) || createdownload(std::move(record)) < 0) putBack(copy, true);
}

// Due retries go first, while connections are free; under the hold flag they return to the work list.
void Scheduler::startDueRetries() {
    if (paused_ && !context_.lists.hold) return;
    while (context_.lists.hold || inUse_ < limit_) {
        std::optional<TDownload> retry = retries_.TakeDue();
        if (!retry) return;
        if (context_.lists.hold)
            putBack(*retry, false);
        else
            restart(std::move(*retry));
    }
}

void Scheduler::carryOn() {
    startPending();
    loadlist();
    // Paused with work waiting, the run has not ended: it goes on when it is resumed.
    if (idle() && !(paused_ && !context_.lists.liste.empty())) NullConnections();
}

void Scheduler::RetryGivenUp() {
    for (TLinkEntry& entry : failures_.TakeEntries()) listeadd(context_.lists, std::move(entry));
    updatetitle();
    loadlist();
}

void Scheduler::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    updatetitle();
    if (!paused_) carryOn();
}

std::string Scheduler::failureReason(const TDownload& record, const TransferOutcome& outcome,
                                     const CompletionInput& input) const {
    std::string reason = outcome.reason;
    if (reason.empty())
        reason = "incomplete: " + std::to_string(outcome.size) + " of " + std::to_string(outcome.length) +
                 " bytes " + LoggedAddress(record.requestURL);
    if (WaitsTooLong(input))
        reason += "; the server asks to wait " + std::to_string(*input.retryAfter) + " s, longer than " +
                  std::to_string(input.retryAfterMax) + " s";
    return reason;
}

void Scheduler::giveUp(const TDownload& record, const std::string& reason) {
    TLinkEntry entry = PutBackEntry(record);
    const std::string standIn = standInFor(entry);
    failures_.Add({LoggedAddress(record.requestURL), reason, std::move(entry)});
    context_.diagnostics.errormessage(reason + standIn);
}

std::string Scheduler::standInFor(TLinkEntry& entry) {
    const std::string told = context_.linkLeftUnfetched ? context_.linkLeftUnfetched(entry) : std::string();
    return told.empty() ? told : "; " + told;
}

void Scheduler::putBack(const TDownload& record, bool atHead) {
    if (atHead)
        listeinsert(context_.lists, 0, PutBackEntry(record));
    else
        listeadd(context_.lists, PutBackEntry(record));
}

int Scheduler::perServerLimit() const {
    return std::max(1, context_.config.PerServer);
}

int Scheduler::waitingEntries() const {
    return servers_.Waiting() + (robotsGate_ ? robotsGate_->Waiting() : 0);
}

bool Scheduler::robotsLetThrough(TLinkEntry& entry) {
    if (!robotsGate_ || !context_.config.Robots) return true;
    switch (robotsGate_->Check(entry)) {
        case RobotsGate::Pass::Go:
            return true;
        case RobotsGate::Pass::Waits:
            // Waiting for its server's file, the run has begun though no transfer runs yet.
            if (inUse_ < 1) context_.view.RunStarted();
            return false;
        case RobotsGate::Pass::Refused:
            break;
    }
    context_.lists.Drop();
    updatetitle();
    context_.diagnostics.errormessage("robots.txt disallows " + LoggedAddress(entry.address) +
                                      ": not fetched" + standInFor(entry));
    return false;
}

bool Scheduler::robotsKnowAllowed(const std::string& url) const {
    return !robotsGate_ || !context_.config.Robots || context_.robots->Of(url) == RobotsVerdict::Allowed;
}

bool Scheduler::serverBusy(std::string_view address) const {
    return servers_.Busy(ServerSlots::ServerOf(address), perServerLimit());
}

// The rest comes on top of the pause after every completion: requests to one server do not come at one
// rhythm, and other servers' transfers start meanwhile.
void Scheduler::restServer(const std::string& server) {
    const int most = context_.config.RandomPause;
    if (most < 1 || server.empty()) {
        releaseServer(server);
        return;
    }
    QTimer::singleShot(RandomMs(most), [this, server, alive = std::weak_ptr<int>(life_)] {
        if (!alive.expired() && releaseServer(server)) carryOn();
    });
}

bool Scheduler::releaseServer(const std::string& server) {
    std::optional<TLinkEntry> next = servers_.Release(server);
    if (!next) return false;
    listeinsert(context_.lists, 0, std::move(*next));
    // Held, nothing starts that would free the server again: all its waiting entries return.
    if (context_.lists.hold)
        for (TLinkEntry& entry : servers_.TakeWaiting(server)) listeadd(context_.lists, std::move(entry));
    return true;
}

void Scheduler::panelfree(int slot) {
    restServer(slots_[slot]->server);
    slots_[slot]->record.reset();
    context_.view.SlotFreed(slot);
}

void Scheduler::scheduleNext() {
    if (!pause_.isActive()) pause_.start(std::max(0, context_.config.TransferPause));
}

void Scheduler::NullConnections() {
    // What the run wrote is on disk before anything looks at it.
    context_.saver.Flush();
    runOver_ = true;
    if (context_.robots) context_.robots->Forget();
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
    if (inUse_ < limit_ && (!context_.lists.liste.empty() || !retries_.empty())) loadlist();
}

void Scheduler::SetLanguage(char lang) {
    context_.lang = lang;
    transferContext_->lang = lang;
}

void Scheduler::updatetitle() {
    const WorkLists& lists = context_.lists;
    std::string status = std::to_string(lists.FinishedCount()) + "/" + std::to_string(lists.WorkCount());
    if (lists.TodoCount() >= 1) status += " (" + std::to_string(lists.TodoCount()) + ")";
    if (paused_) status += " " + std::string(kRunPaused.In(context_.lang));
    context_.view.TitleChanged(status, status + " - " + context_.configFileName + " - Tramel");
}

void Scheduler::RetrySlot(int slot) {
    if (!Record(slot)) return;
    slots_[slot]->record->state = TransferState::RetryRequested;
    slots_[slot]->running()->Abort();
}

void Scheduler::CancelSlot(int slot) {
    if (!Record(slot)) return;
    if (context_.config.SaveAborteds) return deferNow(slot);
    slots_[slot]->cancelled = true;
    slots_[slot]->running()->Abort();
}

// The entry goes to the deferred list now, not when the aborted transfer reports back: the program may
// write todo.lst and end before that report arrives. What arrived is kept first, so that the entry asks
// only for the rest. A document already complete and being saved is left to finish.
void Scheduler::deferNow(int slot) {
    Slot& s = *slots_[slot];
    if (s.deferred) return;
    if (!s.running()->AbortToDefer()) return;
    s.record->state = TransferState::AbortedToDefer;
    s.deferred = true;
    context_.lists.DeferFromRun(PutBackEntry(*s.record));
    updatetitle();
}

std::vector<TLinkEntry> Scheduler::UnfinishedEntries() const {
    std::vector<TLinkEntry> entries;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (const Slot* s = slots_[slot].get(); s && s->record && !s->deferred)
            entries.push_back(PutBackEntry(*s->record));
    for (TLinkEntry& entry : servers_.AllWaiting()) entries.push_back(std::move(entry));
    if (robotsGate_)
        for (TLinkEntry& entry : robotsGate_->AllWaiting()) entries.push_back(std::move(entry));
    for (const PendingStart& start : pendingStarts_) entries.push_back(PutBackEntry(start.record));
    for (const TDownload& retry : retries_.All()) entries.push_back(PutBackEntry(retry));
    return entries;
}

void Scheduler::AbortAllToDefer() {
    WorkLists& lists = context_.lists;
    lists.hold = true;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (Record(slot)) deferNow(slot);
    }
    std::vector<TLinkEntry> waiting = servers_.TakeAllWaiting();
    if (robotsGate_)
        for (TLinkEntry& entry : robotsGate_->TakeAllWaiting()) waiting.push_back(std::move(entry));
    if (retries_.empty() && pendingStarts_.empty() && waiting.empty()) return;
    for (TLinkEntry& entry : waiting) lists.DeferFromRun(std::move(entry));
    for (const PendingStart& start : std::exchange(pendingStarts_, {}))
        lists.DeferFromRun(PutBackEntry(start.record));
    for (const TDownload& retry : retries_.TakeAll()) lists.DeferFromRun(PutBackEntry(retry));
    updatetitle();
    if (inUse_ < 1) scheduleNext();  // the run ends with them
}

}  // namespace tramel
