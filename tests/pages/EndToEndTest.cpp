// A local site of three levels below its start page, downloaded through the engine from one start
// entry at each level: the saved tree, the rewritten pages, the placeholders and the requests the
// server saw.
#include <httplib.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "config/Configuration.h"
#include "engine/Cache.h"
#include "engine/Diagnostics.h"
#include "engine/Logins.h"
#include "engine/ReportBookkeeping.h"
#include "engine/RunEndActions.h"
#include "engine/Scheduler.h"
#include "engine/SchedulerView.h"
#include "engine/WorkLists.h"
#include "pages/FollowingHooks.h"
#include "pages/FrameSelection.h"
#include "pages/LinkFollower.h"
#include "platform/FileSys.h"
#include "platform/net/CurlMulti.h"
#include "support/ScriptedPrompter.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// The arguments are static because QCoreApplication keeps references to them. An application that
// already exists is reused, since Qt permits one at a time; it is left in place until the process
// ends.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "test_pages";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

const fs::path kSite = fs::path(TRAMEL_PAGES_FIXTURES) / "site";

// Keeps the two things the tests need from the engine's reports: the latest title text, which
// holds the "finished/total" count, and how often a run has ended.
struct RunView : SchedulerView {
    std::string status;
    int runsEnded = 0;
    void SlotStarted(int, const std::string&, const std::string&) override {}
    void SlotStatus(int, const std::string&) override {}
    void ProgressChanged(int, const ProgressTexts&) override {}
    void StatePictureChanged(int, int) override {}
    void SlotFreed(int) override {}
    void TitleChanged(const std::string& text, const std::string&) override { status = text; }
    void RunStarted() override {}
    void RunEnded() override { ++runsEnded; }
};

// Lets a run end without sound, report or closing window; AutoCloseChecked answers false so the
// engine has no reason to close anything.
struct QuietRunEnd : RunEndActions {
    void Beep() override {}
    void CleanUp() override {}
    void ShowReport() override {}
    bool AutoCloseChecked() const override { return false; }
    void CloseMainWindow() override {}
};

// Stands in for the frame dialog and picks no frame, so no window can hold up a run.
struct NoFrames : FrameChooser {
    std::string ChooseFrame(const FramePanel&, const std::string&) override { return {}; }
};
// Answers like a user who cancels the login window.
struct NoLogins : LoginAsker {
    std::optional<Login> AskLogin(const std::string&, const Login&) override { return std::nullopt; }
};

// Serves the fixture site and counts the requests per path.
class SiteServer {
public:
    SiteServer() {
        // The pattern takes a single lower-case name with an ending and no further slash. Because
        // of that a request cannot lead out of the fixture folder, and other paths are not
        // counted.
        server_.Get(
            R"(/([a-z]+\.[a-z]+))", [this](const httplib::Request& request, httplib::Response& response) {
                {
                    // The handler runs on the server's threads while the test reads the counts.
                    // The lock covers only the counting, not the reading of the file.
                    std::lock_guard lock(mutex_);
                    // Counted before the file is looked up, so a request that ends in 404 shows up
                    // in the counts too.
                    ++hits_[request.path];
                }
                const std::optional<std::string> body = ReadWholeFile(kSite / request.matches[1].str());
                if (!body) {
                    response.status = 404;
                    return;
                }
                // The engine has to see pages as HTML to follow their links; the pictures go out
                // as plain bytes.
                const bool page = request.path.ends_with(".html");
                response.set_content(*body, page ? "text/html" : "application/octet-stream");
            });
        // Serving starts after the route is registered, so no request can arrive before there is a
        // handler for it.
        running_.emplace(server_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running_->port()) + path;
    }
    std::map<std::string, int> Hits() {
        // Returns a copy made under the lock, which the caller can compare while the server goes
        // on counting.
        std::lock_guard lock(mutex_);
        return hits_;
    }

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::map<std::string, int> hits_;
    std::optional<test::ServerThread> running_;  // last: stops serving before the counts go
};

// One download directory, engine and link follower, as the program wires them.
class Download {
public:
    // Switches off the pause, the directory display and the cache, so that a run is quick and each
    // file really comes from the server. The pages of level zero and the thumbnails are switched
    // on, as the expected trees contain both.
    explicit Download(SiteServer& server) : server_(server) {
        EnsureApplication();
        config.TransferPause = 0;
        config.ShowDir = false;
        config.Cache = false;
        config.ZeroLevelHTMLs = true;
        config.LoadThumbs = true;
        // Created in the body and not as an initializer, because it takes references to members
        // such as hooks_ that are declared after it and exist only now.
        scheduler_ = std::make_unique<Scheduler>(SchedulerContext{config, lists, cache_, reports_, *multi_,
                                                                  view, runEnd_, hooks_, diagnostics_,
                                                                  prompter_, 'e', tmp.dir(), "site.trc"});
    }
    ~Download() {
        // The scheduler goes first, since it works with the transfers of multi_; both are gone
        // before the lists, hooks and reports they may touch are destroyed.
        scheduler_.reset();
        multi_.reset();
    }

    // Queues the start entry of the site with `level` and runs the engine until the run has ended.
    bool Run(int level) {
        // The entry holds the start address, the target folder "site/" and, last but one, the
        // level: for level 2 the line ends in ";2;1".
        listeadd(lists, ParseLinkEntry("\"" + server_.Url("/index.html") + "\";;;\"" + tmp.dir() +
                                       "site/\";0;1;0;;" + std::to_string(level) + ";1"));
        // The entry is put in by hand, so the count of open work has to be raised by hand as well
        // before the engine loads the list.
        ++lists.workCount;
        scheduler_->loadlist();
        QElapsedTimer clock;
        clock.start();
        // Engine and view work inside processEvents, so runsEnded changes during this call. The
        // limit of 20 seconds turns a run that never ends into a failed test instead of a hang.
        while (view.runsEnded < 1 && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return view.runsEnded >= 1;
    }

    // Every file saved below the import directory, relative to it.
    std::set<std::string> SavedTree() const {
        std::set<std::string> files;
        // Paths are made relative to the import folder, because the temporary folder has another
        // name in each run. Directories are left out, so an empty one would not be noticed.
        for (const auto& entry : fs::recursive_directory_iterator(tmp.path() / "site"))
            if (entry.is_regular_file())
                files.insert(entry.path().lexically_relative(tmp.path() / "site").string());
        return files;
    }
    std::string Saved(const std::string& path) const { return tmp.Read("site/" + path); }

    // First of the members: the cache, the diagnostics, the scheduler and the follower are all
    // built from its path.
    test::TempDir tmp;
    TConfiguration config;
    WorkLists lists;
    RunView view;

private:
    SiteServer& server_;
    ReportBookkeeping reports_;
    Cache cache_{tmp.path()};
    // An optional so that the destructor can end it at a chosen moment, ahead of the normal order
    // of members.
    std::optional<CurlMulti> multi_{std::in_place};
    QuietRunEnd runEnd_;
    Diagnostics diagnostics_{tmp.path() / "diagnostics.log"};
    test::ScriptedPrompter prompter_;
    NoFrames frames_;
    NoLogins asker_;
    Logins logins_{asker_};
    std::unique_ptr<Scheduler> scheduler_;
    // The title callback looks up scheduler_ when it is called, not here, where the pointer is
    // still empty. It may therefore not be used before the constructor's body has run.
    LinkFollower follower_{FollowerContext{config,
                                           lists,
                                           reports_,
                                           tmp.dir(),
                                           'e',
                                           frames_,
                                           logins_,
                                           [] { QCoreApplication::processEvents(); },
                                           [this] { scheduler_->updatetitle(); },
                                           {},
                                           {}}};
    FollowingHooks hooks_{follower_};
};

// The expected outcome of one start level. `hits` counts the requests of this run alone, and
// `placeholders` is the part of `tree` that was written without fetching the page.
struct LevelCase {
    int level;
    std::map<std::string, int> hits;
    std::set<std::string> tree;
    std::set<std::string> placeholders;
    std::string status;  // finished against total: placeholders count as finished entries
};

// The status follows from the tree without the Tramel.lst files. Level 0 saves index.html,
// logo.gif and two placeholders, so 4/4; level 2 has nine files with one list among them, so 8/8.
// A list lies in each folder that holds placeholders, and level 3 has neither. There the requests
// add up to the same eight as the files, d.html counting twice.
const std::vector<LevelCase> kCases = {
    {0,
     {{"/index.html", 1}, {"/logo.gif", 1}},
     {"index.html", "index.html-img/logo.gif", "index.html-links/a.html", "index.html-links/b.html",
      "index.html-links/Tramel.lst"},
     {"index.html-links/a.html", "index.html-links/b.html"},
     "4/4"},
    {1,
     {{"/index.html", 1}, {"/logo.gif", 1}, {"/a.html", 1}, {"/b.html", 1}},
     {"index.html", "index.html-img/logo.gif", "index.html-links/a.html", "index.html-links/b.html",
      "index.html-links/a.html-links/c.html", "index.html-links/a.html-links/Tramel.lst",
      "index.html-links/b.html-links/d.html", "index.html-links/b.html-links/Tramel.lst"},
     {"index.html-links/a.html-links/c.html", "index.html-links/b.html-links/d.html"},
     "6/6"},
    {2,
     {{"/index.html", 1},
      {"/logo.gif", 1},
      {"/a.html", 1},
      {"/b.html", 1},
      {"/c.html", 1},
      {"/d.html", 1},
      {"/pic.jpg", 1}},
     {"index.html", "index.html-img/logo.gif", "index.html-links/a.html", "index.html-links/b.html",
      "index.html-links/a.html-links/c.html", "index.html-links/a.html-links/c.html-img/pic.jpg",
      "index.html-links/a.html-links/c.html-links/d.html",
      "index.html-links/a.html-links/c.html-links/Tramel.lst", "index.html-links/b.html-links/d.html"},
     {"index.html-links/a.html-links/c.html-links/d.html"},
     "8/8"},
    // d.html is reached through a and c and through b: two lines of ancestors, one request in each.
    {3,
     {{"/index.html", 1},
      {"/logo.gif", 1},
      {"/a.html", 1},
      {"/b.html", 1},
      {"/c.html", 1},
      {"/d.html", 2},
      {"/pic.jpg", 1}},
     {"index.html", "index.html-img/logo.gif", "index.html-links/a.html", "index.html-links/b.html",
      "index.html-links/a.html-links/c.html", "index.html-links/a.html-links/c.html-img/pic.jpg",
      "index.html-links/a.html-links/c.html-links/d.html", "index.html-links/b.html-links/d.html"},
     {},
     "8/8"},
};

// The saved pages, derived by hand: links saved by an ancestor lead to that copy ("../"), links of
// the last level to placeholders or to the ancestors' copies.
const std::map<std::string, std::string> kPages = {
    {"index.html",
     "<html><head><title>Start</title></head><body>\n<img src=\"index.html-img/logo.gif\">\n"
     "<a href=\"index.html-links/a.html\">A</a>\n<a "
     "href=\"index.html-links/b.html\">B</a>\n</body></html>\n"},
    {"index.html-links/a.html",
     "<html><body><img src=\"../index.html-img/logo.gif\">\n<a href=\"../index.html\">home</a> "
     "<a href=\"../index.html-links/b.html\">B</a> <a href=\"a.html-links/c.html\">C</a>\n</body></html>\n"},
    {"index.html-links/b.html",
     "<html><body><a href=\"../index.html-links/a.html\">A</a> <a href=\"b.html-links/d.html\">D</a>"
     "</body></html>\n"},
    {"index.html-links/a.html-links/c.html",
     "<html><body><a href=\"c.html-links/d.html\">D</a> <img src=\"c.html-img/pic.jpg\"></body></html>\n"},
    {"index.html-links/a.html-links/c.html-links/d.html",
     "<html><body><a href=\"../../../index.html\">home</a> the end</body></html>\n"},
    {"index.html-links/b.html-links/d.html",
     "<html><body><a href=\"../../index.html\">home</a> the end</body></html>\n"},
};

// One server serves all levels, while each level gets a Download of its own with a fresh folder
// and empty lists, so nothing saved by one level can help the next.
TEST(EndToEnd, SiteOfThreeLevelsAtEveryStartLevel) {
    SiteServer server;
    for (const LevelCase& c : kCases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The server's counts run on from level to level, so the state before the run has to be
        // taken off afterwards.
        const std::map<std::string, int> before = server.Hits();
        Download download(server);
        // Checks of a run that did not end would be meaningless, so the test stops here.
        ASSERT_TRUE(download.Run(c.level));

        std::map<std::string, int> hits = server.Hits();
        // At level 1, for instance, index.html stands at 2 after one request at level 0 and one
        // now; 2 - 1 leaves the 1 that is expected.
        for (auto& [path, count] : hits) count -= before.count(path) ? before.at(path) : 0;
        // A path asked for by an earlier level but not by this one is left at 0 and would make the
        // maps differ.
        std::erase_if(hits, [](const auto& hit) { return hit.second == 0; });
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(download.SavedTree(), c.tree);
        EXPECT_EQ(download.view.status, c.status);
        // Nothing may be left waiting once the run has ended.
        EXPECT_TRUE(download.lists.liste.empty());

        for (const std::string& file : c.tree) {
            // The fixture folder is flat, so the last part of a saved path names its source: both
            // copies of d.html lead back to the same file.
            const std::string name = fs::path(file).filename().string();
            const std::string saved = download.Saved(file);
            // For the lists the test is content that they exist, which the comparison of the trees
            // has covered.
            if (name == "Tramel.lst") continue;
            // Placeholders must be tested first, since their paths also stand in kPages:
            // index.html-links/a.html is a placeholder at level 0 and a real page from level 1 on.
            // A placeholder has to carry the address it stands for. A saved page has one expected
            // text for all levels, as a link reads the same whether its target is a page or a
            // placeholder. The rest, the pictures, must equal the fixture byte for byte.
            if (c.placeholders.count(file))
                EXPECT_NE(saved.find("<META name=\"TramelURL\" content=\"" + server.Url("/" + name) + "\">"),
                          std::string::npos)
                    << file;
            else if (kPages.count(file))
                EXPECT_EQ(saved, kPages.at(file)) << file;
            else
                EXPECT_EQ(saved, ReadWholeFile(kSite / name).value_or("?")) << file;
        }
    }
}

}  // namespace
}  // namespace tramel
