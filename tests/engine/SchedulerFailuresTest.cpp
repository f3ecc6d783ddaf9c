// Hostile and faulty servers against the whole engine: every transfer ends through the completion
// policy, a failure is never counted as finished, and its reason is in the diagnostic log.
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <QByteArray>
#include <csignal>

#include "SchedulerTestFixture.h"
#include "engine/Diagnostics.h"
#include "engine/FtpPeer.h"
#include "support/CompressedBodies.h"
#include "support/ScriptedServer.h"

namespace tramel::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;
using Script = ScriptedServer::Script;

std::string Head(const std::string& fields) {
    return "HTTP/1.1 200 OK\r\n" + fields + "\r\n";
}

class SchedulerFailuresTest : public SchedulerTest {
protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        config.TryAgain = 0;
        config.ConnectTimeout = 1;
        config.LowSpeedLimit = 100;
        config.LowSpeedTime = 1;
        config.FTPResponseTimeout = 1;
        config.FTPTryAgain = 0;
    }

    // An entry for `url` saved into the download directory's "site/" folder.
    std::string EntryOf(const std::string& url, const std::string& range = "") {
        return "\"" + url + "\";;;\"" + tmp.dir() + "site/\";0;1;0;" + range + ";0;0";
    }
    // Runs one entry to the end of its run with fresh lists, view and log.
    bool RunOne(const std::string& entry) {
        view = RecordingView();
        lists = WorkLists();
        hooks.pages.clear();
        fs::remove(tmp.path() / "diagnostics.log");
        fs::remove_all(tmp.path() / "site");
        Queue(entry);
        Start().loadlist();
        return RunToEnd(1, 10000);
    }
    std::string Log() { return tmp.Read("diagnostics.log"); }
    bool SiteHasFiles() {
        std::error_code error;
        return fs::exists(tmp.path() / "site", error) && !fs::is_empty(tmp.path() / "site", error);
    }
    void ExpectGivenUp(const std::string& name) {
        EXPECT_EQ(lists.FinishedCount(), 0) << name;
        ASSERT_FALSE(view.allPictures.empty()) << name;
        EXPECT_EQ(view.allPictures.back(), StatePicture::GivenUp) << name;
        EXPECT_EQ(scheduler->ConnectionsInUse(), 0) << name;
    }
};

TEST_F(SchedulerFailuresTest, AStalledServerIsGivenUpAndTheRunEnds) {
    config.SaveBroken = false;
    struct Case {
        const char* name;
        std::optional<Script> script;  // none: a connection that is never made
        const char* reason;
    } cases[] = {
        {"accepts and never answers", Script{ScriptedServer::Stall()}, "too slow"},
        {"answers and never sends the body",
         Script{ScriptedServer::Read(), ScriptedServer::Send(Head("Content-Length: 100\r\n")),
                ScriptedServer::Stall()},
         "too slow"},
        {"drips a byte at a time",
         Script{ScriptedServer::Read(), ScriptedServer::Send(Head("Content-Length: 100\r\n")),
                ScriptedServer::Drip(std::string(100, 'd'), 200ms)},
         "too slow"},
        {"never completes the connection", std::nullopt, "Timeout was reached"},
    };
    for (const Case& c : cases) {
        std::optional<ScriptedServer> server;
        std::optional<UnansweredPort> unanswered;
        std::string url;
        if (c.script) {
            server.emplace(*c.script);
            url = server->Url("/stall.bin");
        } else {
            unanswered.emplace();
            url = "http://127.0.0.1:" + std::to_string(unanswered->port()) + "/stall.bin";
        }
        ASSERT_TRUE(RunOne(EntryOf(url))) << c.name;
        ExpectGivenUp(c.name);
        EXPECT_THAT(Log(), HasSubstr(c.reason)) << c.name;
        EXPECT_THAT(Log(), HasSubstr("/stall.bin")) << c.name;
        EXPECT_FALSE(SiteHasFiles()) << c.name;
    }
}

TEST_F(SchedulerFailuresTest, AnFtpServerThatStallsOrListsWithoutEndIsGivenUp) {
    config.MaxPageKB = 16;
    struct Case {
        const char* name;
        const char* mode;
        const char* path;
        const char* reason;
    } cases[] = {
        {"no reply after the passive connection", "stall-reply", "/x.zip", "server response timeout"},
        {"silent in the middle of the data", "stall-data", "/x.zip", "too slow"},
        {"a listing larger than a page may be", "long-list", "/pub/", "larger than the limit of 16384 bytes"},
    };
    for (const Case& c : cases) {
        config.SaveBroken = false;
        FtpPeer peer("ftp_scripted_peer.py", {"0", c.mode});
        ASSERT_TRUE(RunOne(EntryOf("ftp://127.0.0.1:" + std::to_string(peer.port()) + c.path))) << c.name;
        ExpectGivenUp(c.name);
        EXPECT_THAT(Log(), HasSubstr(c.reason)) << c.name;
        EXPECT_FALSE(SiteHasFiles()) << c.name;
    }
}

// Whatever the length rule would say, an answer libcurl saw broken is a failure: with "SaveBroken" its
// bytes stay for a later completion, but it is neither counted nor handed on as a page.
TEST_F(SchedulerFailuresTest, AnAnswerThatDidNotArriveWholeIsNeverFinished) {
    const std::string gzip = Compressed("<html><a href=x.htm>");
    const std::string cutGzip = gzip.substr(0, gzip.size() - 8);  // without its trailer
    struct Case {
        const char* name;
        std::string answer;
        const char* reason;
        const char* kept;  // with "SaveBroken"
    } cases[] = {
        {"cut before its announced length",
         Head("Content-Type: text/html\r\nContent-Length: 100\r\n") + "<html><a href=x.htm>",
         "transfer closed", "<html><a href=x.htm>"},
        {"chunked page cut before its last chunk", Head("Transfer-Encoding: chunked\r\n") + "6\r\n<html>\r\n",
         "transfer closed", "<html>"},
        {"broken chunk size", Head("Transfer-Encoding: chunked\r\n") + "6\r\n<html>\r\nzz\r\n", "chunk",
         "<html>"},
        {"compressed body that does not decode",
         Head("Content-Encoding: deflate\r\nContent-Length: 20\r\n") + std::string(20, 'g'), "unencoding",
         ""},
        // Its length matches what was sent, and libcurl would find nothing wrong with it.
        {"gzip page cut inside its stream",
         Head("Content-Type: text/html\r\nContent-Encoding: gzip\r\nContent-Length: " +
              std::to_string(cutGzip.size()) + "\r\n") +
             cutGzip,
         "stream is cut short", "<html><a href=x.htm>"},
    };
    for (bool saveBroken : {false, true}) {
        for (const Case& c : cases) {
            std::string name = std::string(c.name) + (saveBroken ? ", SaveBroken" : "");
            config.SaveBroken = saveBroken;
            ScriptedServer server({ScriptedServer::Read(), ScriptedServer::Send(c.answer)});
            ASSERT_TRUE(RunOne(EntryOf(server.Url("/doc.htm")))) << name;
            ExpectGivenUp(name);
            EXPECT_TRUE(hooks.pages.empty()) << name;
            EXPECT_TRUE(cache.Lines().empty()) << name;
            EXPECT_THAT(Log(), HasSubstr(c.reason)) << name;
            if (saveBroken && *c.kept)
                EXPECT_EQ(tmp.Read("site/doc.htm"), c.kept) << name;
            else
                EXPECT_FALSE(SiteHasFiles()) << name;
        }
    }
}

TEST_F(SchedulerFailuresTest, AFileThatCannotBeWrittenIsGivenUpWithItsReason) {
    server.Get(R"(/(\w+)\.bin)", [this](const httplib::Request& req, httplib::Response& res) {
        Hit(req.path);
        res.set_content(std::string(req.matches[1].str() == "huge" ? 3 << 20 : 200000, 'w'),
                        "application/octet-stream");
    });
    server.Get(R"(/n+)", [this](const httplib::Request& req, httplib::Response& res) {
        Hit(req.path);
        res.set_content("long", "application/octet-stream");
    });
    config.TryAgain = 2;  // none of these is tried again
    prompter.defaultAnswer = mrOk;
    struct Case {
        const char* name;
        std::string path;
        std::string target;
        const char* reason;
        rlim_t fileSizeLimit = RLIM_INFINITY;
    } cases[] = {
        {"a name too long for the file system", "/" + std::string(300, 'n'), "site/", "File name too long"},
        {"a directory that cannot be made", "/small.bin", "site/blocked/sub/", "cannot create"},
        {"a full disk while saving", "/small.bin", "site/", "File too large", 64 << 10},
        {"a full disk while receiving", "/huge.bin", "site/", "received data cannot be stored", 64 << 10},
    };
    for (const Case& c : cases) {
        {
            std::lock_guard lock(mutex);
            hits.clear();
        }
        fs::create_directories(tmp.path() / "site");
        std::string entry = "\"" + Url(c.path) + "\";;;\"" + tmp.dir() + c.target + "\";0;1;0;;0;0";
        view = RecordingView();
        lists = WorkLists();
        fs::remove(tmp.path() / "diagnostics.log");
        tmp.Write("site/blocked", "a file where a directory should be");
        // The file size limit stands in for a full disk: writes past it fail as they would there.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        limited.rlim_cur = c.fileSizeLimit;
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
        Queue(entry);
        Start().loadlist();
        bool ended = RunToEnd(1, 10000);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        ASSERT_TRUE(ended) << c.name;
        ExpectGivenUp(c.name);
        EXPECT_EQ(Hits(c.path), 1) << c.name;
        EXPECT_THAT(Log(), HasSubstr(c.reason)) << c.name;
        fs::remove_all(tmp.path() / "site");
    }
}

TEST_F(SchedulerFailuresTest, ADocumentPastTheSizeCapIsGivenUpAndNothingOfItKept) {
    config.MaxDocumentKB = 1024;
    config.TryAgain = 2;  // it would only come again as large
    QByteArray bomb = qCompress(QByteArray(16 << 20, '\0'), 9).sliced(4);  // 16 MB in some 16 kB
    ScriptedServer server(
        {ScriptedServer::Read(), ScriptedServer::Send(Head("Content-Encoding: deflate\r\nContent-Length: " +
                                                           std::to_string(bomb.size()) + "\r\n") +
                                                      bomb.toStdString())});
    ASSERT_TRUE(RunOne(EntryOf(server.Url("/bomb.bin"))));
    ExpectGivenUp("bomb");
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_THAT(Log(), HasSubstr("larger than the limit of 1048576 bytes"));
    EXPECT_FALSE(SiteHasFiles());
}

TEST_F(SchedulerFailuresTest, APageOverThePageCapIsSavedButNotFollowed) {
    const std::string page =
        "<html><body>" + std::string(3000, ' ') + "<a href=\"x.htm\">x</a></body></html>";
    server.Get("/big.htm", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.has_header("If-Modified-Since")) {
            res.status = 304;
            return;
        }
        res.set_content(page, "application/octet-stream");  // not compressed: it is cached
    });
    config.MaxPageKB = 1;
    for (const char* pass : {"received", "from the cache"}) {
        ASSERT_TRUE(RunOne(Entry("/big.htm"))) << pass;
        EXPECT_EQ(tmp.Read("site/big.htm"), page) << pass;
        EXPECT_TRUE(hooks.pages.empty()) << pass;
        EXPECT_EQ(lists.FinishedCount(), 1) << pass;
        EXPECT_THAT(Log(), HasSubstr("over the page limit")) << pass;
        EXPECT_THAT(Log(), HasSubstr("/big.htm")) << pass;
    }
    EXPECT_EQ(view.allPictures.back(), StatePicture::NoNewData);  // the second pass came from the cache
}

// A document that arrived, or came from the cache, is finished only once it is saved where it belongs:
// a page the follower cannot save and a cached copy that cannot be copied are given up.
TEST_F(SchedulerFailuresTest, WhatCannotBeSavedAfterItsTransferIsNotFinished) {
    server.Get(R"(/(pic\.png|index\.htm))", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.has_header("If-Modified-Since")) {
            res.status = 304;
            return;
        }
        const bool page = req.path == "/index.htm";
        res.set_content(page ? "<html><a href=\"x.htm\">x</a></html>" : std::string(700, 'p'),
                        page ? "text/html" : "image/png");
    });
    struct Case {
        const char* name;
        const char* path;
        bool cached;
        const char* reason;  // in the log, when the engine writes it (a page's is the follower's)
    } cases[] = {
        {"a received page", "/index.htm", false, ""},
        {"a cached page", "/index.htm", true, ""},
        {"a cached file", "/pic.png", true, "cache copy to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.Cache = c.cached;
        if (c.cached) {
            ASSERT_TRUE(RunOne(Entry(c.path)));
        }
        ASSERT_EQ(cache.Lookup(Url(c.path)).has_value(), c.cached);
        view = RecordingView();
        lists = WorkLists();
        fs::remove(tmp.path() / "diagnostics.log");
        fs::remove_all(tmp.path() / "site");
        fs::create_directories(tmp.path() / "site" / (c.path + 1));  // a folder where the file goes
        Queue(Entry(c.path));
        Start().loadlist();
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(lists.FinishedCount(), 0);
        EXPECT_EQ(lists.WorkCount(), 1);
        EXPECT_THAT(Log(), HasSubstr(c.reason));
        if (*c.reason) {
            EXPECT_EQ(view.allPictures.back(), StatePicture::GivenUp);
        }
    }
}

// The slot is free while a retry waits: another entry runs meanwhile.
TEST_F(SchedulerFailuresTest, ARetryWaitsWithoutHoldingItsConnection) {
    std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> order;
    server.Get(R"(/(flaky|other))", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        order.emplace_back(req.path, std::chrono::steady_clock::now());
        if (req.path == "/flaky" && order.size() == 1) return void(res.status = 500);
        res.set_content("ok", "text/plain");
    });
    config.TryAgain = 1;
    config.Connections = 1;
    backoff = {400ms, 60s};
    Queue(Entry("/flaky"));
    Queue(Entry("/other"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    std::lock_guard lock(mutex);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].first, "/flaky");
    EXPECT_EQ(order[1].first, "/other");
    EXPECT_EQ(order[2].first, "/flaky");
    EXPECT_GE(order[2].second - order[0].second, 400ms);
    EXPECT_EQ(lists.FinishedCount(), 2);
    EXPECT_EQ(scheduler->WaitingRetryCount(), 0);
}

TEST_F(SchedulerFailuresTest, ABusyServerIsAskedHowLongToWait) {
    config.TryAgain = 1;
    config.RetryAfterMax = 2;
    std::vector<std::chrono::steady_clock::time_point> times;
    int status = 0;
    std::string retryAfter;
    server.Get("/busy", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(mutex);
        times.push_back(std::chrono::steady_clock::now());
        if (times.size() > 1) return res.set_content("ok", "text/plain");
        res.status = status;
        res.set_header("Retry-After", retryAfter);
    });
    struct Case {
        const char* name;
        int status;
        const char* retryAfter;
        int hits;
        std::chrono::milliseconds leastWait;
    } cases[] = {
        {"503 asking for a second", 503, "1", 2, 1000ms},
        {"429 asking for five seconds, over the cap", 429, "5", 1, 0ms},
    };
    for (const Case& c : cases) {
        {
            std::lock_guard lock(mutex);
            times.clear();
            status = c.status;
            retryAfter = c.retryAfter;
        }
        ASSERT_TRUE(RunOne(Entry("/busy"))) << c.name;
        std::lock_guard lock(mutex);
        ASSERT_EQ(times.size(), size_t(c.hits)) << c.name;
        if (c.hits == 2) {
            EXPECT_GE(times[1] - times[0], c.leastWait) << c.name;
            EXPECT_EQ(lists.FinishedCount(), 1) << c.name;
        } else {
            ExpectGivenUp(c.name);
            EXPECT_THAT(Log(), HasSubstr("asks to wait 5 s, longer than 2 s")) << c.name;
        }
    }
}

// An answer a retry would get again is asked for once; one that may change is retried as often as
// "TryAgain" allows.
TEST_F(SchedulerFailuresTest, OnlyAnAnswerThatMayChangeIsRetried) {
    config.TryAgain = 2;
    int status = 0;
    server.Get("/answer", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(mutex);
        ++hits["/answer"];
        res.status = status;
        res.set_content("<html>no</html>", "text/html");
    });
    const std::string loginEntry = EntryOf("anna:secret|" + Url("/answer"));
    struct Case {
        int status;
        std::string entry;
        int hits;
    } cases[] = {
        {404, Entry("/answer"), 1}, {410, Entry("/answer"), 1}, {403, Entry("/answer"), 1},
        {400, Entry("/answer"), 1}, {405, Entry("/answer"), 1}, {414, Entry("/answer"), 1},
        {501, Entry("/answer"), 1}, {401, Entry("/answer"), 1}, {401, loginEntry, 3},
        {503, Entry("/answer"), 3}, {500, Entry("/answer"), 3}, {429, Entry("/answer"), 3},
        {408, Entry("/answer"), 3},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.status) + " " + c.entry;
        {
            std::lock_guard lock(mutex);
            hits.clear();
            status = c.status;
        }
        ASSERT_TRUE(RunOne(c.entry)) << name;
        EXPECT_EQ(Hits("/answer"), c.hits) << name;
        ExpectGivenUp(name);
        EXPECT_THAT(Log(), HasSubstr(std::to_string(c.status))) << name;
    }
}

TEST_F(SchedulerFailuresTest, SavingForLaterTakesTheWaitingRetriesAlong) {
    server.Get("/fails", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    config.TryAgain = 3;
    backoff.first = 60s;
    Queue(Entry("/fails"));
    Start().loadlist();
    ASSERT_TRUE(RunUntil([&] { return scheduler->WaitingRetryCount() == 1; }, 5000));
    EXPECT_EQ(view.runsEnded, 0);  // a waiting retry keeps the run going
    scheduler->AbortAllToDefer();
    ASSERT_TRUE(RunToEnd(1, 3000));
    EXPECT_EQ(scheduler->WaitingRetryCount(), 0);
    ASSERT_EQ(lists.todolist.size(), 1u);
    EXPECT_THAT(lists.todolist.front().address, HasSubstr("/fails"));
    EXPECT_EQ(lists.TodoCount(), 1);
    EXPECT_EQ(lists.WorkCount(), 0);
}

// A range counted from the end asks for the length first (HEAD); stopping the transfer then stops it,
// no GET follows.
TEST_F(SchedulerFailuresTest, StoppingDuringTheLengthRequestOfARangeFromTheEndStopsTheTransfer) {
    server.Get("/tail.bin", [this](const httplib::Request& req, httplib::Response& res) {
        Hit(req.method);
        if (req.method == "HEAD") std::this_thread::sleep_for(500ms);
        res.set_content(std::string(1000, 't'), "application/octet-stream");
    });
    config.TryAgain = 2;
    struct Case {
        const char* name;
        std::function<void()> stop;
        bool saveAborteds;
        size_t deferred;
    } cases[] = {
        {"&save", [this] { scheduler->AbortAllToDefer(); }, false, 1},
        {"cancel", [this] { scheduler->CancelSlot(1); }, false, 0},
        {"cancel with save aborted links", [this] { scheduler->CancelSlot(1); }, true, 1},
    };
    for (const Case& c : cases) {
        {
            std::lock_guard lock(mutex);
            hits.clear();
        }
        config.SaveAborteds = c.saveAborteds;
        view = RecordingView();
        lists = WorkLists();
        Queue(Entry("/tail.bin", "0", "-0|100"));
        Start().loadlist();
        ASSERT_TRUE(RunUntil([&] { return Hits("HEAD") == 1; }, 5000)) << c.name;
        c.stop();
        ASSERT_TRUE(RunToEnd()) << c.name;
        RunUntil([] { return false; }, 700);  // a GET would have come by now
        EXPECT_EQ(Hits("GET"), 0) << c.name;
        EXPECT_EQ(lists.todolist.size(), c.deferred) << c.name;
        EXPECT_EQ(lists.FinishedCount(), 0) << c.name;
        EXPECT_EQ(view.started.size(), 1u) << c.name;
        EXPECT_FALSE(fs::exists(tmp.path() / "site/tail.bin")) << c.name;
    }
}

TEST_F(SchedulerFailuresTest, AFailureIsLoggedWithoutItsLogin) {
    auto forbidden = [](const httplib::Request&, httplib::Response& res) { res.status = 403; };
    server.Get("/private.htm", forbidden);
    server.Post("/private.htm", forbidden);
    for (std::string address : {"anna:prefixsecret|" + Url("/private.htm"),
                                "http://anna:urlsecret@127.0.0.1:" + std::to_string(running->port()) +
                                    "/private.htm??user=anna&pass=formsecret"}) {
        ASSERT_TRUE(RunOne(EntryOf(address))) << address;
        ExpectGivenUp(address);
        EXPECT_THAT(Log(), HasSubstr("403 Forbidden")) << address;
        EXPECT_THAT(Log(), HasSubstr("/private.htm")) << address;
        EXPECT_THAT(Log(), Not(HasSubstr("secret"))) << address;
    }
}

TEST(LoggedAddressTest, LoginsAndFormDataAreLeftOut) {
    struct Case {
        const char* address;
        const char* logged;
    } cases[] = {
        {"http://host/a.htm", "http://host/a.htm"},
        {"anna:pw|http://host/a.htm", "http://host/a.htm"},
        {"http://anna:pw@host:81/a@b.htm", "http://host:81/a@b.htm"},
        {"ftp://anna@host/", "ftp://host/"},
        {"http://host/form??user=anna&pass=pw", "http://host/form"},
        {"http://host?q=a@b", "http://host?q=a@b"},
        {"mailto:anna@host", "mailto:anna@host"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoggedAddress(c.address), c.logged) << c.address;
}

}  // namespace
}  // namespace tramel::test
