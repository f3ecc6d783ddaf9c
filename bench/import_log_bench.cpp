// Reading import.log back for the earlier directories of one address: linear in the log's lines, so a
// log of 25,000 imports of one address (each into its own numbered directory) costs about 25 times that
// of 1,000, not 625 times.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "pages/import/ImportLog.h"

namespace tramel {
namespace {

constexpr const char* kAddress = "http://example.org/news/index.html";

std::vector<std::string> LogOfOneAddress(int lines) {
    std::vector<std::string> log;
    log.reserve(lines);
    for (int i = 0; i < lines; ++i)
        log.push_back(WriteImportLogLine(
            {"03.01.2027", "10:00:00", kAddress, "/home/u/dl/News-" + std::to_string(100000 + i) + "/"}));
    return log;
}

void BM_ImportDirsOfOneAddress(benchmark::State& state) {
    const std::vector<std::string> log = LogOfOneAddress(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ImportDirsOf(log, kAddress));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportDirsOfOneAddress)
    ->Arg(1'000)
    ->Arg(5'000)
    ->Arg(25'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace tramel
