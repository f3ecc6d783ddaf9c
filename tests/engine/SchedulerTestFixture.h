#pragma once
// A scheduler wired to test doubles and a local HTTP server on 127.0.0.1, run on the Qt event loop.
#include <httplib.h>

#include <gtest/gtest.h>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "config/Configuration.h"
#include "engine/Cache.h"
#include "engine/Diagnostics.h"
#include "engine/PageHandOver.h"
#include "engine/ReportBookkeeping.h"
#include "engine/Scheduler.h"
#include "engine/TransferHooks.h"
#include "engine/WorkLists.h"
#include "platform/net/BackgroundSaver.h"
#include "platform/net/CurlMulti.h"
#include "support/EventLoop.h"
#include "support/SchedulerDoubles.h"
#include "support/ScriptedPrompter.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"

namespace tramel::test {

struct RecordingHooks : TransferHooks {
    std::vector<std::pair<std::string, std::string>> pages;  // target, bytes
    std::vector<SharedLinkTable> tables;                     // the table each page came with
    int onlineChecks = 0;
    void HandOverPage(const TDownload& download, const std::string& bytes, PageDone done) override {
        pages.emplace_back(download.target, bytes);
        tables.push_back(download.linkTable);
        const bool saved = SavePageAsArrived(download, bytes);
        if (done) done(saved ? "" : "page not saved: " + download.target);
    }
    void StartOnlineCheck() override { ++onlineChecks; }
};

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() { EnsureApplication(); }
    ~SchedulerTest() override {
        if (HasFailure()) std::cerr << "diagnostics:\n" << tmp.Read("diagnostics.log");
        scheduler.reset();
        multi.reset();  // closes the kept-alive connections the server would wait for
        running.reset();
    }

    void SetUp() override {
        config.TransferPause = 0;
        config.ShowDir = false;
        // A thread per kept-alive connection, for up to fifty at once.
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        running.emplace(server);
    }

    Scheduler& Start() {
        scheduler = std::make_unique<Scheduler>(
            SchedulerContext{config, lists, cache, reports, *multi, saver, view, runEnd, hooks, diagnostics,
                             prompter, 'e', tmp.dir(), "site.trc", caFile, backoff});
        return *scheduler;
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running->port()) + path;
    }
    // An entry line for `path` saved into the download directory's "site/" folder.
    std::string Entry(const std::string& path, const std::string& freshness = "0",
                      const std::string& range = "") {
        return "\"" + Url(path) + "\";;;\"" + tmp.dir() + "site/\";0;1;" + freshness + ";" + range + ";0;0";
    }
    void Queue(TLinkEntry entry) { lists.Queue(std::move(entry)); }
    void Queue(const std::string& line) { Queue(ParseLinkEntry(line)); }
    // Runs the event loop until `runs` runs have ended.
    bool RunToEnd(int runs = 1, int ms = 15000) {
        return RunUntil([&] { return view.runsEnded >= runs; }, ms);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex);
        return hits[path];
    }
    void Hit(const std::string& path) {
        std::lock_guard lock(mutex);
        ++hits[path];
    }

    TempDir tmp;
    TConfiguration config;
    WorkLists lists;
    Cache cache{tmp.path()};
    ReportBookkeeping reports;
    std::optional<CurlMulti> multi{std::in_place};
    BackgroundSaver saver;
    RecordingView view;
    RecordingRunEnd runEnd;
    RecordingHooks hooks;
    Diagnostics diagnostics{tmp.path() / "diagnostics.log"};
    ScriptedPrompter prompter;
    std::unique_ptr<Scheduler> scheduler;
    std::string caFile;  // the system's certificates when empty
    // Retries wait a little, as they do in the program, but not whole seconds.
    RetryBackoff backoff{std::chrono::milliseconds(10), std::chrono::milliseconds(100)};

    httplib::Server server;
    std::optional<ServerThread> running;
    std::mutex mutex;
    std::map<std::string, int> hits;
};

}  // namespace tramel::test
