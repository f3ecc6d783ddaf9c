// Under "Robots" the engine fetches each server's robots.txt once per run before the server's first
// entry and keeps what it disallows from being fetched; whatever the file's server does, the run goes on.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/LinkEntry.h"
#include "engine/RobotsRules.h"
#include "engine/Scheduler.h"
#include "startup/EngineOnTempDir.h"
#include "support/ServerThread.h"

namespace tramel {
namespace {

using Handler = std::function<void(httplib::Response&)>;

// A site whose robots.txt is answered by `robots`; it counts the requests for each path.
class CountingSite {
public:
    explicit CountingSite(Handler robots, const std::string& index) {
        // One request a connection: the site can go while the engine still keeps its connections.
        server_.set_keep_alive_max_count(1);
        server_.Get("/robots.txt", [this, robots](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            robots(res);
        });
        server_.Get(R"(/.*)", [this, index](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            if (req.path == "/index.html") {
                res.set_content(index, "text/html");
            } else if (req.path == "/go") {
                res.status = 302;
                res.set_header("Location", "/private/moved.html");
            } else {
                res.set_content("<html>" + req.path + "</html>", "text/html");
            }
        });
        running_.emplace(server_);
    }
    ~CountingSite() { running_.reset(); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running_->port()) + path;
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }

private:
    void count(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++hits_[path];
    }
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
    std::mutex mutex_;
    std::map<std::string, int> hits_;
};

Handler Serving(std::string text, int status = 200) {
    return [text = std::move(text), status](httplib::Response& res) {
        res.status = status;
        res.set_content(text, "text/plain");
    };
}

const std::string kDisallowPrivate = "User-agent: *\nDisallow: /private/\n";

class RobotsTest : public test::EngineOnTempDir, public testing::Test {
protected:
    RobotsTest() {
        session.config.Cache = false;
        // Short waits, so that a silent robots.txt ends within a second or two.
        session.config.LowSpeedLimit = 100;
        session.config.LowSpeedTime = 1;
    }
    // The engine's kept-alive connections close before the servers stop, which would wait for them.
    ~RobotsTest() override { engine.reset(); }

    // The start page of the site, followed one level, pictures too.
    void Import(CountingSite& site) {
        Engine().Queue(
            ParseLinkEntry("\"" + site.Url("/index.html") + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;1;1"));
        ASSERT_TRUE(RunToEnd(30000));
    }
    static std::string Index(const std::string& otherServer = "") {
        return "<html><a href=\"private/secret.html\">s</a> <a href=\"public/a.html\">a</a>"
               " <a href=\"public/b.html\">b</a> <img src=\"private/pic.gif\">" +
               (otherServer.empty() ? "" : "<a href=\"" + otherServer + "\">o</a>") + "</html>";
    }
};

TEST_F(RobotsTest, ADisallowedAddressIsNeitherFetchedNorLinkedToACopy) {
    CountingSite other(Serving("User-agent: Tramel\nDisallow: /\n"), "");
    CountingSite site(Serving(kDisallowPrivate), Index(other.Url("/elsewhere.html")));
    session.config.Robots = true;
    Import(site);
    EXPECT_EQ(site.Hits("/robots.txt"), 1);
    EXPECT_EQ(site.Hits("/index.html"), 1);
    EXPECT_EQ(site.Hits("/public/a.html"), 1);
    EXPECT_EQ(site.Hits("/public/b.html"), 1);
    EXPECT_EQ(site.Hits("/private/secret.html"), 0);
    EXPECT_EQ(site.Hits("/private/pic.gif"), 0);
    // The other server's file is had when its link comes up, and keeps its page from being fetched.
    EXPECT_EQ(other.Hits("/robots.txt"), 1);
    EXPECT_EQ(other.Hits("/elsewhere.html"), 0);
    // The picture stays at its address; the page link gets a placeholder, as any link not followed.
    const std::string page = tmp.Read("site/index.html");
    EXPECT_NE(page.find(site.Url("/private/pic.gif")), std::string::npos) << page;
    EXPECT_NE(tmp.Read("site/index.html-links/secret.html").find("not imported"), std::string::npos);
    const std::string log = tmp.Read("diagnostics.log");
    EXPECT_NE(log.find("robots.txt disallows " + site.Url("/private/secret.html")), std::string::npos) << log;
    EXPECT_NE(log.find("robots.txt disallows " + other.Url("/elsewhere.html")), std::string::npos) << log;
    // The refused entries left the run: it ended with everything it counts finished.
    EXPECT_EQ(session.lists.WorkCount(), session.lists.FinishedCount());
}

// The page is saved with local links to the other server's files before that server's robots.txt has
// come: the refused page link then gets its placeholder all the same, so that the copy leads somewhere;
// the refused picture's missing file is told in the log.
TEST_F(RobotsTest, APageLinkRefusedAfterItsPageWasSavedLeadsToAPlaceholder) {
    CountingSite other(
        [](httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            res.set_content(kDisallowPrivate, "text/plain");
        },
        "");
    CountingSite site(Serving("no such file", 404), "<html><a href=\"" + other.Url("/private/page.html") +
                                                        "\">p</a> <a href=\"" + other.Url("/public/ok.html") +
                                                        "\">ok</a> <img src=\"" +
                                                        other.Url("/private/pic.gif") + "\"></html>");
    session.config.Robots = true;
    Import(site);
    EXPECT_EQ(other.Hits("/robots.txt"), 1);
    EXPECT_EQ(other.Hits("/public/ok.html"), 1);
    EXPECT_EQ(other.Hits("/private/page.html"), 0);
    EXPECT_EQ(other.Hits("/private/pic.gif"), 0);
    const std::string page = tmp.Read("site/index.html");
    ASSERT_NE(page.find("href=\"index.html-links/page.html\""), std::string::npos) << page;
    const std::string placeholder = tmp.Read("site/index.html-links/page.html");
    EXPECT_NE(placeholder.find("not imported"), std::string::npos) << placeholder;
    EXPECT_NE(placeholder.find("content=\"" + other.Url("/private/page.html") + "\""), std::string::npos)
        << placeholder;
    const std::string log = tmp.Read("diagnostics.log");
    EXPECT_NE(log.find("robots.txt disallows " + other.Url("/private/page.html") +
                       ": not fetched; a placeholder page stands in: " + tmp.dir() +
                       "site/index.html-links/page.html"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("robots.txt disallows " + other.Url("/private/pic.gif") +
                       ": not fetched; the saved page's link to " + tmp.dir() +
                       "site/index.html-img/pic.gif leads to no file"),
              std::string::npos)
        << log;
    EXPECT_EQ(session.lists.WorkCount(), session.lists.FinishedCount());
}

TEST_F(RobotsTest, IgnoredByDefault) {
    CountingSite site(Serving(kDisallowPrivate), Index());
    Import(site);
    EXPECT_EQ(site.Hits("/robots.txt"), 0);
    EXPECT_EQ(site.Hits("/private/secret.html"), 1);
    EXPECT_EQ(site.Hits("/private/pic.gif"), 1);
}

// Missing, failing, silent, huge or garbled: the file never stops the run. Only a file that could be
// read keeps its disallowed pages from being fetched, and a huge one only for its first 500 KiB.
TEST_F(RobotsTest, WhateverTheFileIsTheRunGoesOn) {
    struct Case {
        const char* name;
        Handler robots;
        bool privateFetched;
    };
    const std::string padding(kRobotsMaxBytes, '#');
    const Case cases[] = {
        {"missing", Serving("no such file", 404), true},
        {"server error", Serving("broken", 500), true},
        {"silent",
         [](httplib::Response& res) {
             std::this_thread::sleep_for(std::chrono::seconds(3));
             res.set_content(kDisallowPrivate, "text/plain");
         },
         true},
        {"huge, rule first", Serving(kDisallowPrivate + padding + "\n" + padding), false},
        {"huge, rule past the limit", Serving(padding + "\n" + kDisallowPrivate), true},
        {"garbled", Serving(std::string("\0\xFF:\n\x01User-agent\n:Disallow", 26) + "\r\r\n::::"), true},
    };
    session.config.Robots = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingSite site(c.robots, Index());
        Import(site);
        EXPECT_EQ(site.Hits("/robots.txt"), 1);
        EXPECT_EQ(site.Hits("/public/a.html"), 1);
        EXPECT_EQ(site.Hits("/private/secret.html"), c.privateFetched ? 1 : 0);
    }
}

// A redirect into a disallowed folder is not followed there.
TEST_F(RobotsTest, ARedirectToADisallowedAddressIsNotFollowed) {
    CountingSite site(Serving(kDisallowPrivate), "<html><a href=\"go\">go</a></html>");
    session.config.Robots = true;
    Import(site);
    EXPECT_EQ(site.Hits("/go"), 1);
    EXPECT_EQ(site.Hits("/private/moved.html"), 0);
    EXPECT_NE(tmp.Read("diagnostics.log").find("robots.txt disallows " + site.Url("/private/moved.html")),
              std::string::npos);
    EXPECT_EQ(session.lists.WorkCount(), session.lists.FinishedCount());
}

// Put off while its server's file is still on its way, an entry goes to todo.lst like any waiting one,
// and it is among the unfinished entries that the running record keeps.
TEST_F(RobotsTest, AnEntryWaitingForTheFileIsDeferredWhenTheRunIsPutDown) {
    CountingSite site(
        [](httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content(kDisallowPrivate, "text/plain");
        },
        Index());
    session.config.Robots = true;
    Engine().Queue(
        ParseLinkEntry("\"" + site.Url("/index.html") + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;1;1"));
    Engine().Scheduling().loadlist();
    EXPECT_EQ(Engine().Scheduling().ConnectionsInUse(), 0);
    // The record a kill leaves holds it too.
    const std::vector<TLinkEntry> unfinished = Engine().Scheduling().UnfinishedEntries();
    ASSERT_EQ(unfinished.size(), 1u);
    EXPECT_EQ(unfinished[0].address, site.Url("/index.html"));
    Engine().DeferAll();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(session.lists.TodoCount(), 1);
    EXPECT_EQ(site.Hits("/index.html"), 0);
}

}  // namespace
}  // namespace tramel
