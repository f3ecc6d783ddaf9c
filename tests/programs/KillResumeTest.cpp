// A headless import killed with SIGKILL at random moments, twenty times, and started again each time,
// then left to finish: every file of the site arrives whole and once, the program's lists read back
// whole at every kill, and no file recorded as complete before a kill is fetched again after it.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/FinishedList.h"
#include "engine/LinkEntry.h"
#include "engine/TodoFile.h"
#include "engine/text/StrDiv.h"
#include "pages/import/ImportLog.h"
#include "platform/FileSys.h"
#include "programs/HeadlessChild.h"
#include "support/NoiseBytes.h"
#include "support/ScopedEnv.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kKills = 20;
constexpr int kSections = 25;
constexpr int kPagesPerSection = 16;
constexpr int kBigFiles = 8;
constexpr std::size_t kBigSize = 3 << 19;  // past what a transfer holds in memory: it spills to disk
// A big file takes about a second: most kills find one or more on their way.
constexpr std::size_t kChunk = 32 << 10;
constexpr auto kChunkPause = 30ms;
constexpr auto kLatency = 40ms;  // of every answer: the pages take some seconds in all

std::string PageName(int section, int page) {
    return "s" + std::to_string(section) + "p" + std::to_string(page) + ".htm";
}
std::string SmallName(int section, int page) {
    return "s" + std::to_string(section) + "f" + std::to_string(page) + ".txt";
}
std::string BigName(int file) {
    return "big" + std::to_string(file) + ".bin";
}
std::string Page(const std::string& title, const std::vector<std::string>& links) {
    std::string page = "<html><head><title>" + title + "</title></head><body>\n";
    for (const std::string& link : links) page += "<a href=\"" + link + "\">" + link + "</a>\n";
    return page + "<p>end of " + title + "</p></body></html>\n";
}

// The site: a start page leading to the sections and the big files, each section's page to its pages,
// each page to a small file. Each request is noted with the run it came in.
class KillSite {
public:
    KillSite() {
        std::vector<std::string> top;
        for (int s = 0; s < kSections; ++s) top.push_back("s" + std::to_string(s) + ".htm");
        for (int b = 0; b < kBigFiles; ++b) top.push_back(BigName(b));
        pages_["/"] = Page("start", top);
        for (int s = 0; s < kSections; ++s) {
            std::vector<std::string> section;
            for (int p = 0; p < kPagesPerSection; ++p) {
                section.push_back(PageName(s, p));
                pages_["/" + PageName(s, p)] =
                    Page(PageName(s, p), {SmallName(s, p), "s" + std::to_string(s) + ".htm"});
                files_["/" + SmallName(s, p)] =
                    "small file " + SmallName(s, p) + "\n" + std::string(300, 'x');
            }
            pages_["/s" + std::to_string(s) + ".htm"] = Page("s" + std::to_string(s) + ".htm", section);
        }
        for (int b = 0; b < kBigFiles; ++b) files_["/" + BigName(b)] = NoiseBytes(kBigSize, 7 + b);

        server_.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            note(request.path);
            std::this_thread::sleep_for(kLatency);
            if (auto page = pages_.find(request.path); page != pages_.end())
                return response.set_content(page->second, "text/html");
            auto file = files_.find(request.path);
            if (file == files_.end()) {
                response.status = 404;
                return;
            }
            const std::string* body = &file->second;
            if (body->size() < kChunk) return response.set_content(*body, "application/octet-stream");
            response.set_content_provider(
                body->size(), "application/octet-stream",
                [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(kChunkPause);
                    return sink.write(body->data() + offset, std::min(length, kChunk));
                });
        });
        running_.emplace(server_);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(running_->port()) + "/"; }
    const std::map<std::string, std::string>& Pages() const { return pages_; }
    const std::map<std::string, std::string>& Files() const { return files_; }

    // The runs that asked for `path`.
    std::vector<int> RunsOf(const std::string& path) {
        std::lock_guard lock(mutex_);
        return requests_[path];
    }
    int Requests() {
        std::lock_guard lock(mutex_);
        int all = 0;
        for (const auto& [path, runs] : requests_) all += static_cast<int>(runs.size());
        return all;
    }

    std::atomic<int> run = 0;

private:
    void note(const std::string& path) {
        std::lock_guard lock(mutex_);
        requests_[path].push_back(run);
    }

    std::map<std::string, std::string> pages_;
    std::map<std::string, std::string> files_;
    std::mutex mutex_;
    std::map<std::string, std::vector<int>> requests_;
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
};

class KillResume : public testing::Test {
protected:
    KillResume() {
        tmp.Write("site.trc", "[config]\r\nDir=" + tmp.dir() +
                                  "dl/\r\nLevel=3\r\nConnections=4\r\nTransferPause=0\r\nTryAgain=2\r\n"
                                  "ShowDir=0\r\nCache=1\r\nLoadOnce=1\r\nOverwrite=1\r\n");
    }

    std::string Dl() const { return tmp.dir() + "dl/"; }
    test::HeadlessChild Start(const std::string& url) {
        return test::HeadlessChild(TRAMEL_PROGRAM, {tmp.dir() + "site.trc", "/import", url},
                                   tmp.dir() + "err.txt");
    }

    // The addresses finished.lst records as complete now.
    std::set<std::string> Recorded() const {
        std::set<std::string> recorded;
        ForEachLine(ReadWholeFile(Dl() + std::string(kFinishedListName)).value_or(""),
                    [&](std::string_view line) {
                        if (!line.empty()) recorded.insert(ParseLinkEntry(line).address);
                    });
        return recorded;
    }

    // The lists a kill may have met half written read back whole.
    void ExpectListsWhole(const std::string& url, int kill) const {
        SCOPED_TRACE("after kill " + std::to_string(kill));
        const std::string todo = ReadWholeFile(Dl() + std::string(kTodoFileName)).value_or("");
        EXPECT_TRUE(todo.empty() || todo.ends_with("\r\n"))
            << todo.substr(todo.size() - std::min<size_t>(200, todo.size()));
        LinkEntryReader reader;
        ForEachLine(todo, [&](std::string_view line) {
            std::optional<TLinkEntry> entry = reader.Read(line);
            if (!entry) return;
            EXPECT_TRUE(entry->address.starts_with(url)) << line;
            EXPECT_EQ(TargetRefusal(*entry, Dl()), "") << line;
        });
        const std::string finished = ReadWholeFile(Dl() + std::string(kFinishedListName)).value_or("");
        ForEachLine(finished, [&](std::string_view line) {
            if (line.empty()) return;
            EXPECT_TRUE(ParseLinkEntry(line).address.starts_with(url)) << line;
        });
        const std::string log = ReadWholeFile(Dl() + "import.log").value_or("");
        EXPECT_TRUE(log.ends_with("\r\n")) << log;
        ForEachLine(log, [&](std::string_view line) {
            if (line.empty()) return;
            const ImportLogLine read = ReadImportLogLine(line);
            EXPECT_EQ(read.url, url) << line;
            // The directory itself is made just after its line: a kill may come between.
            EXPECT_TRUE(read.dir.starts_with(Dl())) << line;
        });
        const std::string cache = ReadWholeFile(Dl() + "cache/files.lst").value_or("");
        ForEachLine(cache, [&](std::string_view line) {
            if (line.empty()) return;
            EXPECT_TRUE(fs::exists(Dl() + "cache/" + GetField(line, ";", "\"", 2))) << line;
        });
    }

    test::TempDir tmp;
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", tmp.dir() + "data"};
    // A killed program never reaches the leak check, and the last run's leaks are not what is tested.
    test::ScopedEnv asan{"ASAN_OPTIONS", "detect_leaks=0"};
};

// Every file below the download directory by its name, the cache's copies aside; a name twice is a
// copy twice.
std::map<std::string, std::vector<fs::path>> FilesByName(const fs::path& dir) {
    std::map<std::string, std::vector<fs::path>> byName;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == dir / "cache") it.disable_recursion_pending();
        if (it->is_regular_file()) byName[it->path().filename().string()].push_back(it->path());
    }
    return byName;
}

TEST_F(KillResume, TwentyKillsAtRandomMomentsLoseNothingAndFetchNothingRecordedTwice) {
    KillSite site;
    const std::string url = site.Url();
    // TRAMEL_KILL_SEED repeats the moments of a run that failed.
    const char* given = std::getenv("TRAMEL_KILL_SEED");
    const unsigned seed =
        given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::cout << "kill seed " << seed << std::endl;
    SCOPED_TRACE("kill seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(100, 2500);

    std::vector<std::set<std::string>> recordedAtKill;
    std::optional<int> status;
    bool begun = false;  // a kill found todo.lst: the import's work was under way
    for (int kill = 0; kill < kKills && !status; ++kill) {
        site.run = kill;
        test::HeadlessChild child = Start(url);
        ASSERT_TRUE(child.Started());
        // A run that ends by itself before its moment has finished the import: nothing is left to kill.
        status = child.Wait(std::chrono::milliseconds(moment(random)));
        if (status) break;
        child.Kill();
        ExpectListsWhole(url, kill);
        recordedAtKill.push_back(Recorded());
        const bool listed = fs::exists(Dl() + std::string(kTodoFileName));
        // Killed while it closed, after all its work: a run started now would be a new import.
        if (begun && !listed && recordedAtKill.back().empty()) status = 0;
        begun |= listed;
    }
    if (!status) {
        site.run = kKills;
        status = Start(url).Wait(60s);
    }
    ASSERT_EQ(status, 0) << ReadWholeFile(tmp.dir() + "err.txt").value_or("");
    ExpectListsWhole(url, kKills);

    // Every file once, whole; every page once, to its end.
    const std::map<std::string, std::vector<fs::path>> byName = FilesByName(Dl());
    for (const auto& [path, body] : site.Files()) {
        const auto found = byName.find(path.substr(1));
        ASSERT_NE(found, byName.end()) << path;
        ASSERT_EQ(found->second.size(), 1u) << path;
        EXPECT_TRUE(ReadWholeFile(found->second.front()) == body) << found->second.front();
    }
    for (const auto& [path, body] : site.Pages()) {
        if (path == "/") continue;
        const auto found = byName.find(path.substr(1));
        ASSERT_NE(found, byName.end()) << path;
        ASSERT_EQ(found->second.size(), 1u) << path;
        const std::string saved = ReadWholeFile(found->second.front()).value_or("");
        EXPECT_NE(saved.find("<p>end of " + path.substr(1) + "</p></body></html>"), std::string::npos)
            << found->second.front();
    }
    // Nothing half written is left behind under any name.
    for (const auto& [name, paths] : byName) {
        EXPECT_FALSE(name.starts_with(".tramel-spool")) << paths.front();
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << paths.front();
    }
    EXPECT_FALSE(fs::exists(Dl() + std::string(kTodoFileName)));
    EXPECT_FALSE(fs::exists(Dl() + std::string(kFinishedListName)));

    // A file recorded complete at a kill is not asked for by any later run. The start page is the
    // exception: each run imports that address again, as the command line says.
    int again = 0;
    for (std::size_t kill = 0; kill < recordedAtKill.size(); ++kill) {
        for (const std::string& address : recordedAtKill[kill]) {
            const std::string path = address.substr(url.size() - 1);
            if (path == "/") continue;
            for (int run : site.RunsOf(path))
                EXPECT_LE(run, static_cast<int>(kill)) << path << " recorded at kill " << kill;
        }
    }
    for (const auto& [path, body] : site.Files()) again += static_cast<int>(site.RunsOf(path).size()) - 1;
    for (const auto& [path, body] : site.Pages()) again += static_cast<int>(site.RunsOf(path).size()) - 1;
    std::cout << recordedAtKill.size() << " kills, " << site.Requests() << " requests for "
              << site.Files().size() + site.Pages().size() << " documents, " << again << " asked for again"
              << std::endl;
}

}  // namespace
}  // namespace tramel
