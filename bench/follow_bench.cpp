// Following one page of n links at level 1 with 50 connections: every link becomes an entry that carries
// the page's link table, so cost that grows with n per entry shows as time and memory growing with n².
//   BM_FollowLocal/n:  transfers that end at once without network (the start page comes from memory),
//                      so the CPU outside the page's own processing is the scheduler's and the lists'.
//   BM_FollowServed/n: the same page and files from a local server (bench/follow_bench.sh starts nginx
//                      and passes TRAMEL_BENCH_SITE), saved to TRAMEL_BENCH_OUT.
// Run one size per process (the script does): peak memory is the process's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "config/Configuration.h"
#include "engine/Cache.h"
#include "engine/Diagnostics.h"
#include "engine/Logins.h"
#include "engine/ReportBookkeeping.h"
#include "engine/RunEndActions.h"
#include "engine/Scheduler.h"
#include "engine/SchedulerView.h"
#include "engine/SlotTransfer.h"
#include "engine/WorkLists.h"
#include "pages/FollowingHooks.h"
#include "pages/FrameSelection.h"
#include "pages/LinkFollower.h"
#include "platform/net/CurlMulti.h"
#include "ui/Prompter.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

struct QuietView : SchedulerView {
    bool ended = false;
    void SlotStarted(int, const std::string&, const std::string&) override {}
    void SlotStatus(int, const std::string&) override {}
    void ProgressChanged(int, const ProgressTexts&) override {}
    void StatePictureChanged(int, int) override {}
    void SlotFreed(int) override {}
    void TitleChanged(const std::string&, const std::string&) override {}
    void RunStarted() override {}
    void RunEnded() override { ended = true; }
};

struct NoRunEnd : RunEndActions {
    void Beep() override {}
    void CleanUp() override {}
    void ShowReport() override {}
    bool AutoCloseChecked() const override { return false; }
    void CloseMainWindow() override {}
};

struct NoQuestions : Prompter {
    int MessageDialog(const std::string&, MsgKind, char, int, const DialogOptions&) override { return mrOk; }
    bool AskAgainResult() const override { return false; }
    std::vector<std::string> SelectionDialog(const std::vector<std::string>&, const std::string&,
                                             char) override {
        return {};
    }
    void ShowProgress(const std::string&, int, char, const DialogOptions&) override {}
    void SetProgress(int) override {}
    void CloseProgress() override {}
};

struct NoFrames : FrameChooser {
    std::string ChooseFrame(const FramePanel&, const std::string&) override { return {}; }
};

struct NoLogins : LoginAsker {
    std::optional<Login> AskLogin(const std::string&, const Login&) override { return std::nullopt; }
};

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The page of the benchmark: n links to small files, as bench/follow_bench.sh writes it.
std::string pageOf(int links) {
    std::string page = "<html><head><title>files</title></head><body>\n";
    for (int i = 0; i < links; ++i)
        page += "<a href=\"files/f" + std::to_string(i) + ".bin\">file " + std::to_string(i) + "</a><br>\n";
    return page + "</body></html>\n";
}

// The link follower, with the CPU time it spends on received pages kept apart.
class TimedHooks : public TransferHooks {
public:
    explicit TimedHooks(LinkFollower& follower) : inner_(follower) {}
    void HandOverPage(const TDownload& download, const std::string& bytes) override {
        double before = cpuSeconds();
        inner_.HandOverPage(download, bytes);
        pageSeconds += cpuSeconds() - before;
    }
    void ShowDirectory(const std::string&) override {}
    void StartOnlineCheck() override {}
    double pageSeconds = 0;

private:
    FollowingHooks inner_;
};

// A transfer that ends as soon as the event loop turns: the page in full, every other file as 1 kB.
class InstantTransfer : public SlotTransfer {
public:
    InstantTransfer(TransferEvents events, const std::string& page)
        : events_(std::move(events)), page_(page) {
        timer_.setSingleShot(true);
        timer_.callOnTimeout([this] { events_.done(outcome_); });
    }
    void Start(TDownload& record) override {
        outcome_ = {};
        outcome_.isPage = record.requestURL.ends_with(".html");
        outcome_.size = outcome_.length = outcome_.isPage ? static_cast<int64_t>(page_.size()) : 1024;
        if (outcome_.isPage) outcome_.pageBytes = page_;
        timer_.start(0);
    }
    void Abort() override { timer_.stop(); }

private:
    TransferEvents events_;
    const std::string& page_;
    TransferOutcome outcome_;
    QTimer timer_;
};

// One download directory with the engine and the link follower wired as the program wires them.
class Engine {
public:
    explicit Engine(const fs::path& dir) : dir_(dir.string() + "/") {
        static int argc = 1;
        static char name[] = "bench_follow_bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        config_.Connections = Scheduler::kSlots;
        config_.TransferPause = 0;
        config_.Cache = false;
        config_.ShowDir = false;
        scheduler_ = std::make_unique<Scheduler>(SchedulerContext{config_, lists, cache_, reports_, multi_,
                                                                  view_, runEnd_, hooks, diagnostics_,
                                                                  prompter_, 'e', dir_, "bench.trc"});
    }

    void UseInstantTransfers(const std::string& page) {
        scheduler_->SetTransferFactory(Protocol::Http, [&page](TransferEvents events) {
            return std::make_unique<InstantTransfer>(std::move(events), page);
        });
    }

    // Follows the page at `url` one level deep and waits for the end of the run.
    void Follow(const std::string& url) {
        listeadd(lists, ParseLinkEntry("\"" + url + "\";;;\"" + dir_ + "site/\";0;1;0;;1;0"));
        ++lists.workCount;
        scheduler_->loadlist();
        while (!view_.ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    WorkLists lists;

private:
    std::string dir_;
    TConfiguration config_;
    Cache cache_{dir_};
    ReportBookkeeping reports_;
    CurlMulti multi_;
    QuietView view_;
    NoRunEnd runEnd_;
    Diagnostics diagnostics_{};
    NoQuestions prompter_;
    NoFrames frames_;
    NoLogins asker_;
    Logins logins_{asker_};
    std::unique_ptr<Scheduler> scheduler_;
    LinkFollower follower_{FollowerContext{config_,
                                           lists,
                                           reports_,
                                           dir_,
                                           'e',
                                           frames_,
                                           logins_,
                                           {},
                                           [this] { scheduler_->updatetitle(); },
                                           {},
                                           {}}};

public:
    TimedHooks hooks{follower_};
};

fs::path freshDirectory(const char* name) {
    const char* out = std::getenv("TRAMEL_BENCH_OUT");
    fs::path dir = fs::path(out ? out : fs::temp_directory_path().string()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void report(benchmark::State& state, const Engine& engine, double cpu, double pageCpu) {
    const int links = static_cast<int>(state.range(0));
    if (engine.lists.finishedCount != links + 1)
        state.SkipWithError(("only " + std::to_string(engine.lists.finishedCount) + " finished").c_str());
    state.counters["cpu_s"] = cpu;
    state.counters["page_cpu_s"] = pageCpu;
    state.counters["rest_us/entry"] = (cpu - pageCpu) * 1e6 / (links + 1);
    state.counters["peak_MB"] = peakMegabytes();
}

// The page sizes: enough points between 1,000 and 20,000 links to tell a line from a parabola.
void sizes(benchmark::internal::Benchmark* benchmark) {
    for (int links : {1000, 2000, 5000, 10000, 20000}) benchmark->Arg(links);
}

void BM_FollowLocal(benchmark::State& state) {
    const std::string page = pageOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine(freshDirectory("local"));
        engine.UseInstantTransfers(page);
        double before = cpuSeconds();
        state.ResumeTiming();
        engine.Follow("http://bench.invalid/page.html");
        state.PauseTiming();
        report(state, engine, cpuSeconds() - before, engine.hooks.pageSeconds);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FollowLocal)->Apply(sizes)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_FollowServed(benchmark::State& state) {
    const char* site = std::getenv("TRAMEL_BENCH_SITE");
    if (!site) {
        state.SkipWithError("run through bench/follow_bench.sh (TRAMEL_BENCH_SITE)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine(freshDirectory("served"));
        double before = cpuSeconds();
        state.ResumeTiming();
        engine.Follow(std::string(site) + "/page" + std::to_string(state.range(0)) + ".html");
        state.PauseTiming();
        report(state, engine, cpuSeconds() - before, engine.hooks.pageSeconds);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FollowServed)->Apply(sizes)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace tramel
