#pragma once
// The connection scheduler: turns waiting entries of the work list into running transfers in up to 50
// numbered slots, keeps at most the connection limit alive, applies the completion policy to every
// ended transfer and notices the end of a run. It shows nothing itself: it tells a SchedulerView.
#include <QTimer>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/CompletionPolicy.h"
#include "engine/LinkEntry.h"
#include "engine/RunFailures.h"
#include "engine/ServerSlots.h"
#include "engine/SlotTransfer.h"
#include "engine/TDownload.h"
#include "engine/TransferHooks.h"
#include "engine/WaitingRetries.h"

namespace tramel {

class BackgroundSaver;
class Cache;
class CookieJars;
class CurlMulti;
class Diagnostics;
class Prompter;
class RobotsBook;
class RobotsGate;
class RunEndActions;
class SchedulerView;
struct ReportBookkeeping;
struct TConfiguration;
struct TransferContext;
class WorkLists;

struct SchedulerContext {
    const TConfiguration& config;
    WorkLists& lists;
    Cache& cache;
    ReportBookkeeping& reports;
    CurlMulti& multi;
    BackgroundSaver& saver;  // writes the received documents; outlives the scheduler
    SchedulerView& view;
    RunEndActions& runEnd;
    TransferHooks& hooks;
    Diagnostics& diagnostics;
    Prompter& prompter;
    char lang = 'e';
    std::string downloadDir;              // with a trailing separator
    std::string configFileName;           // shown in the title
    std::string caFile{};                 // certificates trusted instead of the system's (see HttpRequest)
    RetryBackoff backoff{};               // how long a retry waits
    const CookieJars* cookies = nullptr;  // the running imports' cookies
    // What the run knows of its servers' robots.txt, obeyed under "Robots"; none: never obeyed.
    RobotsBook* robots = nullptr;
    // An entry that leaves the run unfetched: refused by robots.txt, or given up for good. A page saved
    // before may lead to the entry's local file already: whoever knows the copy's links gives that link
    // something to lead to, marks the entry so that a later fetch of it ("retry all") replaces that
    // stand-in, and returns what became of the link, for the diagnostic log. Unset: nothing is done.
    std::function<std::string(TLinkEntry&)> linkLeftUnfetched{};
};

class Scheduler {
public:
    static constexpr int kSlots = 50;

    explicit Scheduler(SchedulerContext context);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts as many transfers as the limit allows.
    void loadlist();
    // Starts the first entry of `liste` in a free slot; the slot, or -1.
    int newdownload();
    // Occupies the lowest free slot with `seed` (its login already apart from its URL) and starts it; the
    // slot, or -1 when all are taken.
    int createdownload(TDownload seed);
    void ConnectionsSpinEditChange(int limit);
    // The language of questions and texts chosen while the program runs.
    void SetLanguage(char lang);
    // The transfers of a protocol other than HTTP (FTP plugs in here); entries of a protocol without
    // one are refused with a diagnostic.
    void SetTransferFactory(Protocol protocol, SlotTransferFactory factory);
    void updatetitle();
    // A page handed over is done with and its links are queued: they start, or the run ends.
    void PageWorkDone() { scheduleNext(); }

    // The panel's buttons: retry (restarted whatever its count) and cancel (deferred to the todo list
    // with "SaveAborteds", else given up).
    void RetrySlot(int slot);
    void CancelSlot(int slot);
    // Closing with "&save": nothing new starts, every running transfer is aborted and deferred, and so
    // is every retry or redirect still waiting to start.
    void AbortAllToDefer();
    // The entries of the run outside the lists: running, waiting for their server, a retry or a start,
    // each as it would start again. Followed by the lists, what a kill of the program must not lose.
    std::vector<TLinkEntry> UnfinishedEntries() const;
    // Paused, no new transfer starts: the running ones finish, and what would follow them (their
    // retries, redirects and the waiting entries) waits until the run is resumed.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // What this run gave up; a run that starts after the end of the last one starts a new list.
    const RunFailures& Failures() const { return failures_; }
    // "retry all": the given-up entries join the run again at the end of the work list.
    void RetryGivenUp();
    // The permanent links' run shows the report again at its end.
    void ClearReportShown() { reportShown_ = false; }

    int ConnectionsInUse() const { return inUse_; }
    // Retries waiting for their time; they hold no connection meanwhile.
    int WaitingRetryCount() const { return retries_.size(); }
    int Limit() const { return limit_; }
    const TDownload* Record(int slot) const;

private:
    struct Slot;

    void guarded(const char* handler, const std::function<void()>& work);
    void onProgress(int slot, int64_t received, int64_t announced);
    void onRedirect(int slot, const std::string& url, bool merged);
    void onDone(int slot, TransferOutcome outcome);
    // What the completion policy is asked about `record`, which ended with `outcome`.
    CompletionInput completionInput(const TDownload& record, const TransferOutcome& outcome) const;
    // Completes the slot's transfer from its cached copy: a file is copied now, a page goes to the link
    // follower. Finished once the copy is in place; a copy that fails is given up with its reason.
    void completeFromCache(Slot& slot);
    // `counts`: the transfer is counted finished once the page is saved, and not when it cannot be.
    void handOverPage(const TDownload& record, const std::string& bytes, bool counts);
    void panelfree(int slot);
    void deferNow(int slot);
    void restart(TDownload record);
    // A redirect's follow-up that waited for its slot to be freed.
    void startFollowUp(TDownload record);
    // The restarts and follow-ups of transfers that have ended.
    void startPending();
    void startDueRetries();
    // Starts what waits and ends the run when nothing is left.
    void carryOn();
    bool idle() const {
        return inUse_ < 1 && retries_.empty() && pendingStarts_.empty() && waitingEntries() == 0 &&
               context_.hooks.PagesInWork() == 0;
    }
    // Why a transfer that is retried or given up ended so, for the diagnostic log.
    std::string failureReason(const TDownload& record, const TransferOutcome& outcome,
                              const CompletionInput& input) const;
    // `record` is given up for good: listed for "retry all", and logged with `reason` and what became of
    // the copy's link to it.
    void giveUp(const TDownload& record, const std::string& reason);
    // What the link to `entry`, which leaves the run unfetched, leads to now: "; " and the text, or empty.
    std::string standInFor(TLinkEntry& entry);
    void putBack(const TDownload& record, bool atHead);
    int perServerLimit() const;
    // The entries that wait beside the work list: for a connection of their server, or for its robots.txt.
    int waitingEntries() const;
    // Under "Robots": whether `entry` may start now. One that waits for its server's robots.txt is kept
    // by the gate; one that robots.txt refuses leaves the run.
    bool robotsLetThrough(TLinkEntry& entry);
    // Whether a redirect's follow-up to `url` may start without passing the gate again.
    bool robotsKnowAllowed(const std::string& url) const;
    bool serverBusy(std::string_view address) const;
    // A connection of `server` is free after a rest of up to "RandomPause".
    void restServer(const std::string& server);
    // `server` has one connection less: an entry that waited for it returns to the work list. True when
    // one did.
    bool releaseServer(const std::string& server);
    void scheduleNext();
    void NullConnections();
    SlotTransfer& transferOf(int slot, Protocol protocol);

    SchedulerContext context_;
    std::unique_ptr<TransferContext> transferContext_;
    std::array<std::unique_ptr<Slot>, kSlots + 1> slots_;  // 1..50
    std::array<SlotTransferFactory, 2> factories_;         // by protocol
    int inUse_ = 0;
    int limit_;
    bool beepDone_ = false;
    bool paused_ = false;
    bool runOver_ = false;  // the last run has ended: the next transfer starts a new one
    RunFailures failures_;
    bool reportShown_ = false;
    bool onlineCheckStarted_ = false;
    QTimer pause_;      // between a completion and the next start
    QTimer autoclose_;  // from the end of a run to closing the program
    WaitingRetries retries_;
    ServerSlots servers_;
    std::unique_ptr<RobotsGate> robotsGate_;  // with a RobotsBook
    struct PendingStart {
        TDownload record;
        bool followUp;  // else a restart
    };
    std::vector<PendingStart> pendingStarts_;  // of transfers that have ended, started from the event loop
    QTimer starter_;
    // Pages are saved after their transfer has gone: what hears of it checks that the scheduler is still
    // there.
    std::shared_ptr<int> life_ = std::make_shared<int>();
};

}  // namespace tramel
