#include "startup/DownloadEngine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/Diagnostics.h"
#include "engine/Logins.h"
#include "engine/NetLoader.h"
#include "engine/RobotsBook.h"
#include "engine/RunCheckpoint.h"
#include "engine/RunEndActions.h"
#include "engine/Scheduler.h"
#include "engine/SchedulerView.h"
#include "engine/TodoFile.h"
#include "pages/import/FollowingHooks.h"
#include "pages/import/LinkFollower.h"
#include "pages/import/UnfetchedLinks.h"
#include "pages/links/KeepAlive.h"
#include "platform/PoolOffload.h"
#include "platform/net/BackgroundSaver.h"
#include "platform/net/CurlMulti.h"

namespace tramel {

namespace fs = std::filesystem;

// Passes everything on to the view it watches, and knows whether a run is going on so that a wait for
// its end can end. A run ends a little after its last transfer (the pause before the next start).
class DownloadEngine::RunWatch : public SchedulerView {
public:
    RunWatch(SchedulerView& view, CookieJars& cookies) : view_(view), cookies_(cookies) {}

    void SlotStarted(int slot, const std::string& label, const std::string& caption) override {
        view_.SlotStarted(slot, label, caption);
    }
    void SlotStatus(int slot, const std::string& text) override { view_.SlotStatus(slot, text); }
    void ProgressChanged(int slot, const ProgressTexts& texts) override {
        view_.ProgressChanged(slot, texts);
    }
    void BytesReceived(int slot, std::int64_t received) override { view_.BytesReceived(slot, received); }
    void StatePictureChanged(int slot, StatePicture picture) override {
        view_.StatePictureChanged(slot, picture);
    }
    void SlotFreed(int slot) override { view_.SlotFreed(slot); }
    void TitleChanged(const std::string& status, const std::string& title) override {
        view_.TitleChanged(status, title);
    }
    void RunStarted() override {
        inRun_ = true;
        view_.RunStarted();
    }
    void RunEnded() override {
        inRun_ = false;
        // The imports of the run are done: their cookies go.
        cookies_.Close();
        view_.RunEnded();
        if (waiting_) waiting_->quit();
    }

    void WaitForEnd() {
        // Without a run no RunEnded would come, and the loop below would never quit.
        if (!inRun_) return;
        QEventLoop loop;
        // The pointer refers to a local object, so it must be cleared before this method returns;
        // a later RunEnded would otherwise call into a dead loop.
        waiting_ = &loop;
        loop.exec();
        waiting_ = nullptr;
    }

private:
    SchedulerView& view_;
    CookieJars& cookies_;
    bool inRun_ = false;
    QEventLoop* waiting_ = nullptr;
};

namespace {

// Well below what a user notices as a stuck window, and long enough that a run of small pages does not
// pay for passes of the event loop made from inside each of them.
constexpr std::chrono::milliseconds kPageKeepAliveEvery{20};

// Every failure leaves its reason here, so that a file given up can be told why.
fs::path DiagnosticsLogOf(const Session& session, const EngineSurroundings& surroundings) {
    if (!surroundings.diagnosticsLog.empty()) return surroundings.diagnosticsLog;
    return fs::path(session.downloadDir) / "diagnostics.log";
}

// The single-file loader of a run without windows shows its progress nowhere.
class NoLoadWindow : public LoadWindow {
public:
    void Open(const std::string&, const std::string&, std::function<void()>) override {}
    void SetStatus(const std::string&) override {}
    void SetProgress(int) override {}
    void Close() override {}
};

// A missing cache is a mistake in the order of start-up, hence a logic_error and not a message to
// the user.
Cache& LoadedCache(Session& session) {
    if (!session.cache) throw std::logic_error("the engine is built before the cache list is loaded");
    return *session.cache;
}

}  // namespace

DownloadEngine::DownloadEngine(Session& session, EngineSurroundings surroundings)
    : session_(session),
      surroundings_(std::move(surroundings)),
      saver_(std::make_unique<BackgroundSaver>()),
      multi_(std::make_unique<CurlMulti>()),
      diagnostics_(std::make_unique<Diagnostics>(DiagnosticsLogOf(session_, surroundings_),
                                                 session_.commandLine.testMode, session_.downloadDir)),
      logins_(std::make_unique<Logins>(surroundings_.loginAsker)),
      pageWork_(std::make_unique<PoolOffload>()) {
    robots_ =
        std::make_unique<RobotsBook>([this](const std::string& text) { diagnostics_->errormessage(text); });
    // Why the key of the stored passwords is not in the desktop keyring is kept with the other reasons.
    session_.secrets.OnNote([this](const std::string& text) { diagnostics_->errormessage(text); });
    // Read for every piece received: a limit changed in the settings holds for the running transfers too.
    multi_->SetReceiveLimit([&config = session_.config] { return std::int64_t{config.MaxKBps} * 1024; });
    follower_ = std::make_unique<LinkFollower>(
        FollowerContext{session_.config, *saver_, session_.lists, session_.reports, session_.downloadDir,
                        session_.language, surroundings_.frames, *logins_,
                        AtMostEvery(kPageKeepAliveEvery, [] { QCoreApplication::processEvents(); }),
                        [this] { scheduler_->updatetitle(); }, [this] { scheduler_->loadlist(); },
                        [this](const std::string& text) { diagnostics_->errormessage(text); },
                        pageWork_.get(), [this] { scheduler_->PageWorkDone(); }, robotsRefusal()});
    hooks_ = std::make_unique<FollowingHooks>(*follower_, surroundings_.showDirectory,
                                              surroundings_.startOnlineCheck);
    watch_ = std::make_unique<RunWatch>(surroundings_.view, cookies_);
    scheduler_ = std::make_unique<Scheduler>(SchedulerContext{
        session_.config, session_.lists, LoadedCache(session_), session_.reports, *multi_, *saver_, *watch_,
        surroundings_.runEnd, *hooks_, *diagnostics_, surroundings_.prompter, session_.language,
        session_.downloadDir, session_.ConfigName(), surroundings_.caFile, RetryBackoff{}, &cookies_,
        robots_.get(),
        [this](TLinkEntry& entry) { return StandInForUnfetched(entry, session_.language, *saver_); }});
    if (!surroundings_.loadWindow) noLoadWindow_ = std::make_unique<NoLoadWindow>();
    loader_ = std::make_unique<NetLoader>(
        *multi_, session_.config, surroundings_.loadWindow ? *surroundings_.loadWindow : *noLoadWindow_,
        surroundings_.prompter, session_.language, FtpSettings{}, &cookies_);
    checkpoint_ = std::make_unique<RunCheckpoint>(
        CheckpointContext{session_.lists, session_.secrets, session_.downloadDir,
                          [this] { return scheduler_->UnfinishedEntries(); }, [this] { FinishWriting(); }});
}

DownloadEngine::~DownloadEngine() {
    session_.secrets.OnNote({});
}

// Asked by the link follower, perhaps beside the event loop: the book guards itself.
RobotsRefusal DownloadEngine::robotsRefusal() {
    return [this](std::string_view address) { return session_.config.Robots && robots_->Refuses(address); };
}

void DownloadEngine::Queue(TLinkEntry entry) {
    session_.lists.Queue(std::move(entry));
}

void DownloadEngine::RunUntilEnded() {
    // The wait below happens only if the scheduler has reported RunStarted by the time this call
    // returns.
    scheduler_->loadlist();
    watch_->WaitForEnd();
}

void DownloadEngine::DeferAll() {
    follower_->FinishPages();  // their links are deferred with the rest
    DeferWaitingEntries(session_.lists);
    scheduler_->AbortAllToDefer();
    scheduler_->updatetitle();
}

bool DownloadEngine::SaveDeferred() {
    const bool saved = SaveTodoFiles(session_.lists, session_.downloadDir, session_.secrets);
    checkpoint_->Closed(saved);
    return saved;
}

void DownloadEngine::FinishWriting() {
    follower_->FinishPages();
    saver_->Flush();
}

void DownloadEngine::SettingsChanged() {
    scheduler_->SetLanguage(session_.language);
    follower_->SetLanguage(session_.language);
    loader_->SetLanguage(session_.language);
    if (std::clamp(session_.config.Connections, 1, Scheduler::kSlots) != scheduler_->Limit())
        scheduler_->ConnectionsSpinEditChange(session_.config.Connections);
}

}  // namespace tramel
