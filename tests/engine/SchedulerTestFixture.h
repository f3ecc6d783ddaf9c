#pragma once
// A scheduler wired to test doubles and a local HTTP server on 127.0.0.1, run on the Qt event loop.
#include <httplib.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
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
#include "engine/RunEndActions.h"
#include "engine/Scheduler.h"
#include "engine/SchedulerView.h"
#include "engine/TransferHooks.h"
#include "engine/WorkLists.h"
#include "platform/net/CurlMulti.h"
#include "support/ScriptedPrompter.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"

namespace tramel::test {

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "test_engine";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

struct RecordingView : SchedulerView {
    std::vector<int> started;  // slots in start order
    std::vector<std::string> labels;
    std::map<int, std::vector<int>> pictures;  // by slot, in order
    std::vector<int> allPictures;
    int freed = 0, runsStarted = 0, runsEnded = 0;
    std::string title;
    void SlotStarted(int slot, const std::string& label, const std::string&) override {
        started.push_back(slot);
        labels.push_back(label);
    }
    void SlotStatus(int, const std::string&) override {}
    void ProgressChanged(int, const ProgressTexts&) override {}
    void StatePictureChanged(int slot, int picture) override {
        pictures[slot].push_back(picture);
        allPictures.push_back(picture);
    }
    void SlotFreed(int) override { ++freed; }
    void TitleChanged(const std::string&, const std::string& text) override { title = text; }
    void RunStarted() override { ++runsStarted; }
    void RunEnded() override { ++runsEnded; }
};

struct RecordingRunEnd : RunEndActions {
    int beeps = 0, cleanUps = 0, reports = 0, closes = 0;
    bool autoClose = false;
    void Beep() override { ++beeps; }
    void CleanUp() override { ++cleanUps; }
    void ShowReport() override { ++reports; }
    bool AutoCloseChecked() const override { return autoClose; }
    void CloseMainWindow() override { ++closes; }
};

struct RecordingHooks : TransferHooks {
    std::vector<std::pair<std::string, std::string>> pages;  // target, bytes
    std::vector<SharedLinkTable> tables;                     // the table each page came with
    int onlineChecks = 0;
    void HandOverPage(const TDownload& download, const std::string& bytes) override {
        pages.emplace_back(download.target, bytes);
        tables.push_back(download.linkTable);
        SavePageAsArrived(download, bytes);
    }
    void ShowDirectory(const std::string&) override {}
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
        scheduler = std::make_unique<Scheduler>(SchedulerContext{config, lists, cache, reports, *multi, view,
                                                                 runEnd, hooks, diagnostics, prompter, 'e',
                                                                 tmp.dir(), "site.trc", caFile});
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
    void Queue(TLinkEntry entry) {
        listeadd(lists, std::move(entry));
        ++lists.workCount;
    }
    void Queue(const std::string& line) { Queue(ParseLinkEntry(line)); }
    // Runs the event loop until `done` holds or `ms` passed; says whether it holds.
    static bool RunUntil(const std::function<bool()>& done, int ms) {
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer tick;  // wakes the loop to look again
        tick.callOnTimeout(&loop, &QEventLoop::quit);
        tick.start(5);
        while (!done() && clock.elapsed() < ms) loop.exec();
        return done();
    }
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
    RecordingView view;
    RecordingRunEnd runEnd;
    RecordingHooks hooks;
    Diagnostics diagnostics{tmp.path() / "diagnostics.log"};
    ScriptedPrompter prompter;
    std::unique_ptr<Scheduler> scheduler;
    std::string caFile;  // the system's certificates when empty

    httplib::Server server;
    std::optional<ServerThread> running;
    std::mutex mutex;
    std::map<std::string, int> hits;
};

}  // namespace tramel::test
