// The engine as the composition root builds it: settings changed while the program runs reach it, and
// putting all work off leaves every entry in todo.lst.
#include "startup/DownloadEngine.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/LinkEntry.h"
#include "engine/Scheduler.h"
#include "startup/EngineOnTempDir.h"
#include "support/ServerThread.h"

namespace tramel {
namespace {

// Serves "/page.html" with one link and "/f<n>" files.
class SmallSite {
public:
    SmallSite() {
        server_.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><a href=\"other.html\">o</a></html>", "text/html");
        });
        // The library reads the path as a regular expression that must match in full: `/f1` is
        // served, `/f12` is not.
        server_.Get(R"(/f\d)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("f", "text/plain");
        });
        // Started last, so the routes are registered before the first request can arrive.
        running_.emplace(server_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running_->port()) + path;
    }

private:
    httplib::Server server_;
    // Optional so that it can start after the routes are set. Declared after `server_`, it is
    // destroyed first, while the server it runs still exists.
    std::optional<test::ServerThread> running_;
};

class DownloadEngineTest : public test::EngineOnTempDir, public testing::Test {
protected:
    // The engine's kept-alive connections close before the server stops, which would wait for them.
    ~DownloadEngineTest() override { engine.reset(); }

    // An entry for `path` saved into the `folder` of the download directory.
    TLinkEntry Entry(const std::string& path, const std::string& folder = "site") {
        // The entry is written as a list line and parsed, so it takes the same form as a stored
        // one. Only the address and the target directory vary.
        return ParseLinkEntry("\"" + site.Url(path) + "\";;;\"" + tmp.dir() + folder + "/\";0;1;0;;0;0");
    }

    // A member is destroyed before the base class that holds the engine, so without the reset in
    // the destructor the site would go first.
    SmallSite site;
};

TEST_F(DownloadEngineTest, PlaceholderPagesFollowALanguageChosenWhileRunning) {
    struct Case {
        char lang;
        const char* text;
    } cases[] = {{'e', "the requested document was not imported"},
                 {'g', "Das angeforderte Dokument wurde nicht mit importiert"}};
    session.config.Cache = false;
    // Called for its effect: the engine has to exist under the old settings, otherwise it could
    // pick up the new language without `SettingsChanged`.
    Engine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        session.language = c.lang;
        Engine().SettingsChanged();
        // Each language saves into its own folder, so the second round cannot find the page of the
        // first.
        const std::string folder = std::string("site-") + c.lang;
        Engine().Queue(Entry("/page.html", folder));
        ASSERT_TRUE(RunToEnd());
        // The page links `other.html`, which is not imported, so the file saved under that name is
        // the placeholder.
        EXPECT_NE(tmp.Read(folder + "/page.html-links/other.html").find(c.text), std::string::npos);
    }
}

TEST_F(DownloadEngineTest, AConnectionLimitChangedWhileRunningDecidesHowManyRunAtOnce) {
    struct Case {
        // The engine starts with 2 connections, so both cases are real changes, one down and one
        // up. With a limit of 1 the three files use slot 1 in turn; with 3 they start side by side
        // in slots 1, 2 and 3.
        int limit;
        std::vector<int> startedIn;  // the slots in start order
    } cases[] = {{1, {1, 1, 1}}, {3, {1, 2, 3}}};
    session.config.Connections = 2;
    Engine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        view.started.clear();
        session.config.Connections = c.limit;
        Engine().SettingsChanged();
        for (const char* path : {"/f1", "/f2", "/f3"}) Engine().Queue(Entry(path));
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(view.started, c.startedIn);
    }
}

TEST_F(DownloadEngineTest, DeferringAllPutsWaitingAndRunningEntriesIntoTheTodoFile) {
    session.config.Connections = 1;
    for (const char* path : {"/f1", "/f2", "/f3"}) Engine().Queue(Entry(path));
    // Starts one entry without running the event loop, so one is in progress and two are waiting.
    // The assertion below makes sure that deferring meets both kinds.
    Engine().Scheduling().loadlist();
    ASSERT_EQ(Engine().Scheduling().ConnectionsInUse(), 1);
    Engine().DeferAll();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(session.lists.TodoCount(), 3);
    EXPECT_EQ(session.lists.WorkCount(), 0);
    EXPECT_EQ(view.status, "0/0 (3)");
    // Saving moves the entries: the list in memory is empty afterwards and the file holds all
    // three addresses.
    ASSERT_TRUE(Engine().SaveDeferred());
    EXPECT_TRUE(session.lists.todolist.empty());
    const std::string todo = tmp.Read("todo.lst");
    for (const char* path : {"/f1", "/f2", "/f3"})
        EXPECT_NE(todo.find(site.Url(path)), std::string::npos) << path;
    // The entry that was already running must not leave a file behind, since it will be loaded
    // again from the list.
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "site" / "f1"));
}

TEST_F(DownloadEngineTest, RunningUntilTheEndReturnsAtOnceWhenNothingCanStart) {
    // First there is nothing queued, then an entry is queued but held. In both cases no run
    // starts, and the held entry stays in the list.
    EXPECT_FALSE(RunToEnd());
    session.lists.hold = true;
    Engine().Queue(Entry("/f1"));
    EXPECT_FALSE(RunToEnd());
    EXPECT_FALSE(cutShort);
    EXPECT_EQ(view.runsStarted, 0);
    EXPECT_EQ(session.lists.liste.size(), 1u);
}

}  // namespace
}  // namespace tramel
