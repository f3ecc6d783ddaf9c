// Whole-engine throughput: a list of URLs fetched through the engine with 50 connections and no
// pause between transfers, from a local server (bench/transfer_bench.sh starts one and compares with
// curl). Reports files/s, MB/s, CPU seconds and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "engine/LinkEntry.h"
#include "engine/RunEndActions.h"
#include "engine/SchedulerView.h"
#include "startup/DownloadEngine.h"
#include "startup/Session.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using bench::BenchSession;
using bench::NoFrames;
using bench::NoLogins;
using bench::NoQuestions;

// Blank lines are left out, so the size of the result is the number of transfers the run expects.
// A file that cannot be opened gives an empty list.
std::vector<std::string> urlsOf(const char* listFile) {
    std::vector<std::string> urls;
    std::ifstream in(listFile);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) urls.push_back(line);
    return urls;
}

// User plus system time of the whole process, all threads together, since its start. Only the
// difference of two calls measures a stretch of work.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// On Linux ru_maxrss counts kilobytes, so 204800 reads as 200 MB. It is a high-water mark that
// never falls, so it covers setup and every round so far.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

uint64_t bytesBelow(const fs::path& dir) {
    uint64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

// TRAMEL_BENCH_URLS names a file with one URL per line; TRAMEL_BENCH_OUT a directory to save into.
void BM_FetchList(benchmark::State& state) {
    const char* listFile = std::getenv("TRAMEL_BENCH_URLS");
    const char* outDir = std::getenv("TRAMEL_BENCH_OUT");
    if (!listFile || !outDir) {
        state.SkipWithError("run through bench/transfer_bench.sh (TRAMEL_BENCH_URLS, TRAMEL_BENCH_OUT)");
        return;
    }
    // QCoreApplication keeps references to argc and argv, so both must live as long as it does.
    // All are static because a process may hold one application object while the benchmark
    // function can be called more than once.
    static int argc = 1;
    static char name[] = "bench_transfer_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    std::vector<std::string> urls = urlsOf(listFile);

    uint64_t bytes = 0;
    double cpu = 0;
    int finished = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh directory per round: deleting thousands of files slows down creating the next ones.
        fs::path target = fs::path(outDir) / ("tramel" + std::to_string(round++));
        fs::create_directories(target);
        std::unique_ptr<Session> session = BenchSession(target);
        SchedulerView view;
        RunEndActions runEnd;
        NoQuestions prompter;
        NoFrames frames;
        NoLogins logins;
        DownloadEngine engine(
            *session,
            EngineSurroundings{
                view, runEnd, prompter, frames, logins, {}, {}, fs::path(outDir) / "diagnostics.log"});
        for (const std::string& url : urls)
            engine.Queue(ParseLinkEntry("\"" + url + "\";;;\"" + target.string() + "/\";0;1;-1;;0;0"));
        // Read after queueing, so parsing the entries counts neither as CPU time nor as elapsed
        // time.
        double cpuBefore = cpuSeconds();
        state.ResumeTiming();

        engine.RunUntilEnded();

        // The clock stops before the directory walk, whose cost grows with the number of files.
        state.PauseTiming();
        cpu += cpuSeconds() - cpuBefore;
        finished = session->lists.FinishedCount();
        bytes += bytesBelow(target);
        state.ResumeTiming();
    }
    if (finished != static_cast<int>(urls.size()))
        state.SkipWithError(("only " + std::to_string(finished) + " files finished").c_str());
    // A rate counter is divided by the measured time: 1000 URLs in 3 rounds count as 3000 files
    // over the time of all three.
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(urls.size()) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
    state.counters["cpu_s"] = cpu / state.iterations();
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_FetchList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace tramel
