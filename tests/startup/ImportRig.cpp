#include "ImportRig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <filesystem>

#include "engine/Cache.h"
#include "engine/Diagnostics.h"
#include "engine/Scheduler.h"
#include "pages/import/ImportLog.h"
#include "platform/FileSys.h"
#include "startup/DownloadEngine.h"
#include "support/EventLoop.h"
#include "support/FollowerDoubles.h"
#include "support/SchedulerDoubles.h"

namespace tramel::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSite = fs::path(TRAMEL_STARTUP_FIXTURES) / "site";

}  // namespace

FixtureSite::FixtureSite() {
    // Only names directly below the root match; a path with a further slash gets 404 and is not
    // counted.
    server_.Get(R"(/([a-z]*\.?[a-z]*))", [this](const httplib::Request& request,
                                                httplib::Response& response) {
        {
            // Handlers run on the server's threads while a test reads the counts from its own.
            std::lock_guard lock(mutex_);
            ++hits_[request.path];
        }
        // "/" serves index.html but is counted under "/", not under "/index.html".
        const std::string name = request.matches[1].str().empty() ? "index.html" : request.matches[1].str();
        const std::optional<std::string> body = ReadWholeFile(kSite / name);
        if (!body) {
            response.status = 404;
            return;
        }
        response.set_content(*body, name.ends_with(".html") ? "text/html" : "application/octet-stream");
    });
    running_.emplace(server_);
}

std::string FixtureSite::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(running_->port()) + path;
}

int FixtureSite::Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    // A path nobody asked for yields 0, and the lookup adds it to the map.
    return hits_[path];
}

// The frame dialog answers what the test put into the rig.
struct RigFrames : FrameChooser {
    explicit RigFrames(const ImportRig& rig) : rig(rig) {}
    std::string ChooseFrame(const FramePanel&, const std::string&) override { return rig.frameAnswer; }
    const ImportRig& rig;
};

// The engine as the program builds it, over the rig's session.
struct ImportRig::Engine {
    explicit Engine(ImportRig& rig)
        : frames(rig),
          engine(rig.session,
                 EngineSurroundings{view,
                                    runEnd,
                                    rig.prompter,
                                    frames,
                                    logins,
                                    [&rig](const std::string& dir) { rig.folders.ShowSavedIn(dir); },
                                    {},
                                    rig.tmp.path() / "diagnostics.log"}) {}

    RecordingView view;
    RunEndActions runEnd;
    RigFrames frames;
    NoLogins logins;
    // Declared last, so the doubles above exist before the engine receives them and outlive it.
    DownloadEngine engine;
};

ImportRig::ImportRig() : downloadDir(tmp.dir() + "dl/") {
    EnsureApplication();
    session.downloadDir = downloadDir;
    session.programDir = tmp.dir();
    session.configFileName = tmp.dir() + "site.trc";
    session.cache = std::make_unique<Cache>(downloadDir);
    config.TransferPause = 0;
    config.ShowDir = false;
    config.Cache = false;
    config.LoadThumbs = true;
    config.Level = 0;
    program.Browser = "viewer";
    // The engine comes after the settings and before the import, which takes its follower and
    // logins from it.
    engine_ = std::make_unique<Engine>(*this);
    makeImport(browser);
}

// Defaulted here because Engine is a complete type only in this file.
ImportRig::~ImportRig() = default;

// Only the import is replaced; the engine, the lists and the count of ended runs carry on.
void ImportRig::UseBrowser(BrowserPages& pages) {
    makeImport(pages);
}

void ImportRig::makeImport(BrowserPages& pages) {
    import_ = std::make_unique<Import>(
        ImportContext{config, program, lists, reports, prompter, view, pages, folders,
                      engine_->engine.Following(), engine_->engine.SiteLogins(), 'e', downloadDir, tmp.dir(),
                      session.configFileName, [this] { engine_->engine.Scheduling().loadlist(); },
                      [this] { engine_->engine.Scheduling().updatetitle(); },
                      [this](const std::string& why) { engine_->engine.DiagnosticLog().errormessage(why); }});
}

// `runs` is a total since the rig was built, not since this call: waiting for a second run takes
// 2. After 20 seconds it gives up and returns false.
bool ImportRig::RunUntilEnded(int runs) {
    QElapsedTimer clock;
    clock.start();
    while (engine_->view.runsEnded < runs && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return engine_->view.runsEnded >= runs;
}

std::vector<std::string> ImportRig::LogLines() const {
    std::string why;
    // A log that cannot be read gives no lines, and the reason is dropped.
    return ReadImportLog(fs::path(downloadDir) / kImportLogName, why).value_or(std::vector<std::string>{});
}

}  // namespace tramel::test
