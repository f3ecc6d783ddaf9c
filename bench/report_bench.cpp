// The report run over a generated download directory: 50 and 500 imports of 100 files each (5,000 and
// 50,000 files), ten imports a day, every import with a start page linking its pictures and a slideshow.
// Each iteration rebuilds everything ("create all new"); files/s should stay about the same from the
// small directory to the large one, so that the run grows linearly with the files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "config/Configuration.h"
#include "platform/FileSys.h"
#include "reports/ReportCreator.h"
#include "ui/UnattendedPrompter.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

constexpr int kFilesPerImport = 100;  // the start page, its shortcut and 98 files beside it
constexpr int kPicturesPerImport = 60;
constexpr int kImportsPerDay = 10;

void Write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    WriteFileAtomic(file, content, Durability::Refetchable);
}

// One import as the import leaves it: shortcut, start page, and its followed files in "-links".
void MakeImport(const fs::path& dir, int number) {
    Write(dir / "Tramel.url",
          "[InternetShortcut]\r\nURL=http://127.0.0.1/site" + std::to_string(number) + "/index.html\r\n");
    std::string page = "<html><head><title>Import</title></head><body>\n";
    for (int i = 0; i < kFilesPerImport - 2; ++i) {
        const bool picture = i < kPicturesPerImport;
        const std::string name = (picture ? "p" : "page") + std::to_string(i) + (picture ? ".jpg" : ".html");
        Write(dir / "index.html-links" / name, picture ? "jpeg bytes" : "<html>page</html>");
        page += "<a href=\"index.html-links/" + name + "\">" + name + "</a><br>\n";
    }
    Write(dir / "index.html", page + "</body></html>\n");
}

struct DownloadDir {
    explicit DownloadDir(int imports) {
        path = fs::temp_directory_path() / ("tramel-report-bench-" + std::to_string(imports));
        fs::remove_all(path);
        for (int i = 0; i < imports; ++i) {
            const std::string day = "day" + std::to_string(i / kImportsPerDay);
            MakeImport(path / "dl" / day / ("import" + std::to_string(i)), i);
        }
        fs::create_directories(path / "program");
    }
    ~DownloadDir() { fs::remove_all(path); }
    fs::path path;
};

void BM_ReportRun(benchmark::State& state) {
    const int imports = static_cast<int>(state.range(0));
    DownloadDir dir(imports);
    TConfiguration config;
    config.SlideShow = true;
    config.SelectedPatterns = "*.jpg;*.gif";
    std::ostringstream quiet;
    UnattendedPrompter prompter(quiet, [](const std::string&) {});
    const std::string downloadDir = (dir.path / "dl").string() + "/";
    ReportContext ctx{
        config, downloadDir, (dir.path / "program").string() + "/", (dir.path / "bench.trc").string(),
        'e',    prompter};
    for (auto _ : state) {
        // Asked without confirming: every directory and slideshow is rebuilt, as "create all new" does.
        if (!reportcreator(true, downloadDir, false, {}, ctx))
            state.SkipWithError("the report was not written");
    }
    state.counters["files"] = imports * kFilesPerImport;
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(imports) * kFilesPerImport,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReportRun)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tramel
