#pragma once
// A session on a temporary download directory (its configuration "site.trc") with the engine built over
// it by the composition root, surrounded by recording and quiet doubles.
#include <QCoreApplication>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Cache.h"
#include "startup/DownloadEngine.h"
#include "startup/Session.h"
#include "support/EventLoop.h"
#include "support/FollowerDoubles.h"
#include "support/SchedulerDoubles.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel::test {

class EngineOnTempDir {
public:
    EngineOnTempDir() {
        EnsureApplication();
        session.downloadDir = tmp.dir();
        // Closing writes the group pages into the program folder: never into the working directory.
        session.programDir = tmp.dir() + "program/";
        std::filesystem::create_directories(session.programDir);
        session.configFileName = tmp.dir() + "site.trc";
        session.cache = std::make_unique<Cache>(tmp.path());
        session.config.TransferPause = 0;
        session.config.ShowDir = false;
    }

    // The engine, built at the first call from the session as it is then.
    DownloadEngine& Engine() {
        if (!engine)
            engine.emplace(
                session, EngineSurroundings{
                             view, runEnd, prompter, frames, logins, {}, {}, tmp.path() / "diagnostics.log"});
        return *engine;
    }

    // Runs the engine until its run has ended; whether one ended. A wait longer than `timeoutMs` is cut
    // short (every event loop is left) and noted in `cutShort`.
    bool RunToEnd(int timeoutMs = 20000) {
        const int before = view.runsEnded;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        watchdog.callOnTimeout([this] {
            cutShort = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(timeoutMs);
        Engine().RunUntilEnded();
        return !cutShort && view.runsEnded > before;
    }

    TempDir tmp;
    ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};  // the key of protected passwords
    Session session{CommandLine{}};
    RecordingView view;
    RunEndActions runEnd;
    ScriptedPrompter prompter;
    NoFrames frames;
    NoLogins logins;
    std::optional<DownloadEngine> engine;
    bool cutShort = false;
};

}  // namespace tramel::test
