// Reading and writing a configuration file as its permanent links grow: two sizes ten times apart,
// whose rates should stay close.
#include <benchmark/benchmark.h>

#include <string>

#include "config/PermanentSection.h"
#include "platform/IniFile.h"

namespace tramel {
namespace {

PermanentSection Links(int count) {
    PermanentSection section;
    for (int i = 0; i < count; ++i)
        section.lines.push_back("http://news.example/daily/" + std::to_string(i) +
                                ".html;;Daily;\"C:\\data\\<date>\\\";0;1;1;;0;1;");
    // One flag for each line, so both lists keep the same length: 150 links get 150 flags.
    section.inactiveFlags.assign(section.lines.size(), 'a');
    return section;
}

void BM_PermanentLinesRoundTrip(benchmark::State& state) {
    IniFile written;
    // Preparing the text stays outside the timed loop, which covers parsing, reading, writing back
    // and producing the text again.
    WritePermanentSection(written, Links(static_cast<int>(state.range(0))));
    const std::string text = written.Text();
    for (auto _ : state) {
        IniFile trc = IniFile::Parse(text);
        PermanentSection section = ReadPermanentSection(trc);
        // Writes into the file just parsed, not into an empty one as the preparation does.
        WritePermanentSection(trc, section);
        benchmark::DoNotOptimize(trc.Text());
    }
    // Counts the text once per iteration. Ten times the text in ten times the time gives the same
    // rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PermanentLinesRoundTrip)->Arg(150)->Arg(1'500)->Unit(benchmark::kMillisecond);

// A file of many small sections, each looked up once.
void BM_ManySections(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i) text += "[s" + std::to_string(i) + "]\r\nkey=value\r\n";
    for (auto _ : state) {
        IniFile ini = IniFile::Parse(text);
        // The names are asked for in upper case, though the text has them in lower case. If each
        // lookup scanned all sections, 800 would cost up to 640,000 comparisons and 8,000 up to 64
        // million, and the rate would fall to about a tenth.
        for (int i = 0; i < state.range(0); ++i)
            benchmark::DoNotOptimize(ini.Value("S" + std::to_string(i), "KEY"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ManySections)->Arg(800)->Arg(8'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tramel
