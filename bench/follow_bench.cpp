// Following one page of n links at level 1 with 50 connections: every link becomes an entry that carries
// the page's link table, so cost that grows with n per entry shows as time and memory growing with n².
//   BM_FollowLocal/n:  transfers that end at once without network (the start page comes from memory),
//                      so the CPU outside the page's own processing is the scheduler's and the lists'.
//   BM_FollowServed/n: the same page and files from a local server (bench/follow_bench.sh starts nginx
//                      and passes TRAMEL_BENCH_SITE), saved to TRAMEL_BENCH_OUT.
//   BM_TodoFile/n:     the n children of such a page deferred to todo.lst (closing with "&save") and
//                      loaded back at the next start: the file's size and the seconds of each way.
// Run one size per process (the script does): peak memory is the process's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "BenchEngine.h"
#include "engine/CompletionPolicy.h"
#include "engine/LinkEntry.h"
#include "engine/RunEndActions.h"
#include "engine/Scheduler.h"
#include "engine/SchedulerView.h"
#include "engine/SlotTransfer.h"
#include "engine/TodoFile.h"
#include "engine/WorkLists.h"
#include "platform/SecretStore.h"
#include "startup/DownloadEngine.h"
#include "startup/Session.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using bench::BenchSession;
using bench::NoFrames;
using bench::NoLogins;
using bench::NoQuestions;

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

// Keeps apart the CPU time spent on received pages: between a slot's page picture and the slot being
// freed, the scheduler does nothing but hand the page to the link follower.
class PageTimer : public SchedulerView {
public:
    void StatePictureChanged(int slot, StatePicture picture) override {
        if (picture == StatePicture::Page) pageStarts_[slot] = cpuSeconds();
    }
    void SlotFreed(int slot) override {
        if (auto start = pageStarts_.find(slot); start != pageStarts_.end()) {
            pageSeconds += cpuSeconds() - start->second;
            pageStarts_.erase(start);
        }
    }
    double pageSeconds = 0;

private:
    std::map<int, double> pageStarts_;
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

// One download directory with the engine built by the program's composition root.
class Engine {
public:
    explicit Engine(const fs::path& dir) : dir_(dir.string() + "/") {
        static int argc = 1;
        static char name[] = "bench_follow_bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        session_ = BenchSession(dir);
        engine_.emplace(*session_, EngineSurroundings{view, runEnd_, prompter_, frames_, logins_});
    }

    void UseInstantTransfers(const std::string& page) {
        engine_->Scheduling().SetTransferFactory(Protocol::Http, [&page](TransferEvents events) {
            return std::make_unique<InstantTransfer>(std::move(events), page);
        });
    }

    // Follows the page at `url` one level deep and waits for the end of the run.
    void Follow(const std::string& url) {
        engine_->Queue(ParseLinkEntry("\"" + url + "\";;;\"" + dir_ + "site/\";0;1;0;;1;0"));
        engine_->RunUntilEnded();
    }

    int Finished() const { return session_->lists.FinishedCount(); }

    PageTimer view;

private:
    std::string dir_;
    std::unique_ptr<Session> session_;
    RunEndActions runEnd_;
    NoQuestions prompter_;
    NoFrames frames_;
    NoLogins logins_;
    std::optional<DownloadEngine> engine_;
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
    if (engine.Finished() != links + 1)
        state.SkipWithError(("only " + std::to_string(engine.Finished()) + " finished").c_str());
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
        report(state, engine, cpuSeconds() - before, engine.view.pageSeconds);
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
        report(state, engine, cpuSeconds() - before, engine.view.pageSeconds);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FollowServed)->Apply(sizes)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The entries the link follower makes of pageOf(links) below `dl`: one shared table for all of them.
std::deque<TLinkEntry> childrenOf(int links, const std::string& dl) {
    auto table = std::make_shared<EntryLinkTable>();
    for (int i = 0; i < links; ++i) {
        const std::string file = "files/f" + std::to_string(i) + ".bin";
        table->savelinks.push_back(file);
        table->pagelinks.push_back(file);
        table->loadinglinks.push_back("http://bench.invalid/" + file);
    }
    SharedLinkTable shared = std::move(table);
    std::deque<TLinkEntry> children;
    for (int i = 0; i < links; ++i) {
        TLinkEntry child;
        child.address = shared->loadinglinks[i];
        child.referer = "http://bench.invalid/page.html";
        child.target = dl + "site/page.html-links/";
        child.thumbnails = true;
        child.linkTable = shared;
        children.push_back(std::move(child));
    }
    return children;
}

// Whether the entries read back are the children written, their one table read once and shared. (Entries
// compare their tables by content: comparing each child's would cost n² here.)
bool readBackAlike(const std::deque<TLinkEntry>& read, const std::deque<TLinkEntry>& children) {
    if (read.size() != children.size()) return false;
    if (read.empty()) return true;
    if (!read.front().linkTable || *read.front().linkTable != *children.front().linkTable) return false;
    for (std::size_t i = 0; i < read.size(); ++i) {
        TLinkEntry entry = read[i];
        entry.linkTable = children[i].linkTable;
        if (read[i].linkTable != read.front().linkTable || entry != children[i]) return false;
    }
    return true;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TodoFile(benchmark::State& state) {
    const int links = static_cast<int>(state.range(0));
    const fs::path dir = freshDirectory("todo");
    const std::string dl = dir.string() + "/";
    const std::deque<TLinkEntry> children = childrenOf(links, dl);
    SecretStore secrets(dir / "key" / "tramel.key");
    for (auto _ : state) {
        WorkLists closing;
        closing.todolist = children;
        auto start = std::chrono::steady_clock::now();
        if (!SaveTodoFiles(closing, dl, secrets)) state.SkipWithError("todo.lst not written");
        const double written = secondsSince(start);
        WorkLists next;
        start = std::chrono::steady_clock::now();
        LoadTodoFile(next, dl, secrets);
        const double read = secondsSince(start);
        if (!readBackAlike(next.liste, children)) state.SkipWithError("todo.lst read back differently");
        state.counters["write_s"] = written;
        state.counters["read_s"] = read;
        state.counters["file_MB"] = static_cast<double>(fs::file_size(dir / "todo.lst")) / (1024 * 1024);
        state.counters["peak_MB"] = peakMegabytes();
    }
}
BENCHMARK(BM_TodoFile)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tramel
