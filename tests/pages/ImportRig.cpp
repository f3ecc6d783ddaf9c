/*
 * Runs real imports against a small web server on the local machine. FixtureSite serves files from
 * the fixtures directory and counts the requests for each path. ImportRig sets the configuration,
 * builds the engine and then the Import object on top of it, joining them with callbacks.
 * Transfers advance while Qt events are processed, so a test starts an import, calls RunUntilEnded
 * and then looks at the log lines and the hit counts.
 */
#include "ImportRig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <filesystem>

#include "engine/Cache.h"
#include "engine/Diagnostics.h"
#include "engine/Logins.h"
#include "engine/RunEndActions.h"
#include "engine/Scheduler.h"
#include "engine/SchedulerView.h"
#include "pages/FollowingHooks.h"
#include "pages/FrameSelection.h"
#include "pages/ImportLog.h"
#include "pages/LinkFollower.h"
#include "platform/FileSys.h"
#include "platform/net/CurlMulti.h"

namespace tramel::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSite = fs::path(TRAMEL_PAGES_FIXTURES) / "site";

// QCoreApplication keeps references to argc and argv for its whole life, so they have to be
// static. One application serves all rigs in the process and is left alive at the end.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "test_pages";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// Ignores the display calls and counts finished runs. The count is never reset, so it covers the
// whole life of the rig.
struct RunCounter : SchedulerView {
    int runsEnded = 0;
    void SlotStarted(int, const std::string&, const std::string&) override {}
    void SlotStatus(int, const std::string&) override {}
    void ProgressChanged(int, const ProgressTexts&) override {}
    void StatePictureChanged(int, int) override {}
    void SlotFreed(int) override {}
    void TitleChanged(const std::string&, const std::string&) override {}
    void RunStarted() override {}
    void RunEnded() override { ++runsEnded; }
};

// Answers the actions at the end of a run without sound, report or closing window, so a finished
// run leaves the test going.
struct QuietRunEnd : RunEndActions {
    void Beep() override {}
    void CleanUp() override {}
    void ShowReport() override {}
    bool AutoCloseChecked() const override { return false; }
    void CloseMainWindow() override {}
};

// Answers with an empty choice at once, since nobody is there to pick a frame.
struct NoFrames : FrameChooser {
    std::string ChooseFrame(const FramePanel&, const std::string&) override { return {}; }
};
// Answers as if no login had been given, so a request for one cannot hold up the run.
struct NoLogins : LoginAsker {
    std::optional<Login> AskLogin(const std::string&, const Login&) override { return std::nullopt; }
};

}  // namespace

FixtureSite::FixtureSite() {
    // The pattern takes one path component of lowercase letters with at most one dot. Fixture
    // names and test addresses have to keep to that: a path with a digit or a second slash never
    // reaches this handler and is not counted.
    server_.Get(R"(/([a-z]*\.?[a-z]*))", [this](const httplib::Request& request,
                                                httplib::Response& response) {
        {
            // Requests are handled on the server's threads while the test reads the counts on its
            // own. The lock covers the counter alone, and the count is made before the file is
            // looked up, so a request that ends in 404 counts too.
            std::lock_guard lock(mutex_);
            ++hits_[request.path];
        }
        const std::string name = request.matches[1].str().empty() ? "index.html" : request.matches[1].str();
        const std::optional<std::string> body = ReadWholeFile(kSite / name);
        if (!body) {
            response.status = 404;
            return;
        }
        response.set_content(*body, name.ends_with(".html") ? "text/html" : "application/octet-stream");
    });
    // Comes after the handler is registered, so that no request can arrive before there is
    // something to answer it.
    running_.emplace(server_);
}

std::string FixtureSite::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(running_->port()) + path;
}

int FixtureSite::Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    // A path that was never requested gives 0, at the cost of an entry for it in the map.
    return hits_[path];
}

// The engine as the program wires it: scheduler, transfers, link follower and its hooks.
struct ImportRig::Engine {
    explicit Engine(ImportRig& rig)
        : cache(rig.tmp.path()),
          diagnostics(rig.tmp.path() / "diagnostics.log"),
          scheduler(SchedulerContext{rig.config, rig.lists, cache, rig.reports, multi, view, runEnd, hooks,
                                     diagnostics, rig.prompter, 'e', rig.downloadDir, "site.trc"}),
          follower(FollowerContext{rig.config, rig.lists, rig.reports, rig.downloadDir, 'e', frames, logins,
                                   [] { QCoreApplication::processEvents(); },
                                   [this] { scheduler.updatetitle(); }, [this] { scheduler.loadlist(); },
                                   [this](const std::string& why) { diagnostics.errormessage(why); }}) {}

    // Members are built in the order of declaration, whatever the order of the initialiser list:
    // the view, the cache, the transfers and the hooks have to precede the scheduler that is given
    // them. The follower comes last and is therefore destroyed first, while the scheduler its
    // callbacks use still exists.
    RunCounter view;
    QuietRunEnd runEnd;
    NoFrames frames;
    // Must stay above logins, which is built from it.
    NoLogins asker;
    Logins logins{asker};
    Cache cache;
    CurlMulti multi;
    Diagnostics diagnostics;
    FollowingHooks hooks{follower};  // the follower is made below; the hooks only keep it
    Scheduler scheduler;
    LinkFollower follower;
};

ImportRig::ImportRig() : downloadDir(tmp.dir() + "dl/") {
    EnsureApplication();
    // The settings are made before the engine and the import are built, so both start from them.
    config.TransferPause = 0;
    config.ShowDir = false;
    config.Cache = false;
    config.LoadThumbs = true;
    config.Level = 0;
    program.Browser = "viewer";
    engine_ = std::make_unique<Engine>(*this);
    // Takes the follower and the logins out of the engine, which therefore has to exist already.
    // The callbacks look up engine_ when they are called.
    import_ = std::make_unique<Import>(
        ImportContext{config, program, lists, reports, prompter, view, browser, folders, engine_->follower,
                      engine_->logins, 'e', downloadDir, tmp.dir(), "site.trc",
                      [this] { engine_->scheduler.loadlist(); }, [this] { engine_->scheduler.updatetitle(); },
                      [this](const std::string& why) { engine_->diagnostics.errormessage(why); }});
}

// Defined here because destroying the engine needs the complete Engine type, which this source
// file defines.
ImportRig::~ImportRig() = default;

// Waits until runs runs have ended since the rig was made, not that many more: after a first wait
// for 1, the next run needs 2. Gives up after 20 seconds and returns false, so a stuck transfer
// fails the test and does not hang it.
bool ImportRig::RunUntilEnded(int runs) {
    QElapsedTimer clock;
    clock.start();
    while (engine_->view.runsEnded < runs && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return engine_->view.runsEnded >= runs;
}

std::vector<std::string> ImportRig::LogLines() const {
    std::string why;
    // A log that cannot be read gives an empty list; the reason is dropped.
    return ReadImportLog(fs::path(downloadDir) / kImportLogName, why).value_or(std::vector<std::string>{});
}

}  // namespace tramel::test
