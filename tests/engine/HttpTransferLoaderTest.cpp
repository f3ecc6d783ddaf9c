/*
 * Runs the blocking downloads of NetLoader against local HTTP and FTP servers and looks at what
 * the user would see and what ends up on disk. A test registers handlers, queues the answer to an
 * expected message, calls loadFileFromNet or loadStreamFromNet, and then reads the recorded
 * window, the prompter and the target directory. The load returns when the transfer has ended, yet
 * timers must still fire during it, since the cancel tests depend on them. The FTP tests reuse the
 * same loader and window with one server process shared by their whole suite.
 */
#include <gmock/gmock.h>

#include "SchedulerTestFixture.h"
#include "engine/FtpPeer.h"
#include "engine/NetLoader.h"
#include "support/ScriptedServer.h"

namespace tramel::test {
namespace {

// Stands in for the progress window and keeps what it was told. Texts and percentages are
// appended, so a test can check the first, the last or some value in between; caption and url hold
// the latest Open and stay empty if the window was never opened.
struct RecordingLoadWindow : LoadWindow {
    std::string caption, url;
    std::vector<std::string> statuses;
    std::vector<int> progress;
    // What a click on the window's cancel button would run; it is empty until Open has been
    // called, and calling it before that would throw.
    std::function<void()> cancel;
    bool open = false;
    void Open(const std::string& c, const std::string& u, std::function<void()> onCancel) override {
        caption = c;
        url = u;
        cancel = std::move(onCancel);
        open = true;
    }
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void Close() override { open = false; }
};

class NetLoaderTest : public SchedulerTest {
protected:
    RecordingLoadWindow window;
    // Declared after the window because members are built in this order and destroyed in reverse:
    // the window exists before the loader gets it and outlives it.
    NetLoader loader{*multi, config, window, prompter, 'e'};
};

TEST_F(NetLoaderTest, LoadsAFileShowingItsProgress) {
    server.Get("/skin.zip", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(3000, 'z'), "application/zip");
    });
    std::string path = (tmp.path() / "skin.zip").string();
    // The 46 characters of this name are shortened to the first 27, then " ... ", then the last
    // 12. Those 12 begin with a blank, which is why the expected caption has two blanks after the
    // dots.
    EXPECT_TRUE(
        loader.loadFileFromNet(Url("/skin.zip"), "", "a skin with a rather long name for its caption", path));
    EXPECT_EQ(tmp.Read("skin.zip"), std::string(3000, 'z'));
    EXPECT_EQ(window.caption, "a skin with a rather long n ...  its caption");
    EXPECT_EQ(window.statuses.front(), "connecting..");
    // Searched for anywhere in the list, because how many progress texts come before and after it
    // depends on how the data arrives.
    EXPECT_NE(std::find(window.statuses.begin(), window.statuses.end(), "3000 / 3000 Bytes"),
              window.statuses.end());
    EXPECT_EQ(window.statuses.back(), "save file " + path);
    EXPECT_EQ(window.progress.back(), 100);
    EXPECT_FALSE(window.open);
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(NetLoaderTest, AFailureIsShownWithItsReason) {
    server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Queued before the load, because the message is raised while loadFileFromNet is still
    // running.
    prompter.answers.push_back(mrOk);
    EXPECT_FALSE(loader.loadFileFromNet(Url("/gone"), "", "gone", (tmp.path() / "gone").string()));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "gone"));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text,
              "Could not get the requested file!\r\n" + Url("/gone") + "\r\n\r\n( 404 Not Found )");
}

TEST_F(NetLoaderTest, CancellingSaysNothing) {
    // The answer is held back for 300 ms and the cancel comes after 50 ms, so it hits a request
    // that is still waiting.
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("s", "text/plain");
    });
    // Fires only because the load keeps processing events while it waits; by then Open must have
    // stored the callback.
    QTimer::singleShot(50, [this] { window.cancel(); });
    EXPECT_FALSE(loader.loadFileFromNet(Url("/slow"), "", "slow", (tmp.path() / "slow").string()));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(NetLoaderTest, StreamPostsWithItsAgentAndStaysHiddenWithoutCaption) {
    std::string agent, body;
    server.Post("/msg", [&](const httplib::Request& req, httplib::Response& res) {
        agent = req.get_header_value("User-Agent");
        body = req.body;
        res.set_content("hello", "text/plain");
    });
    std::optional<std::string> bytes = loader.loadStreamFromNet(Url("/msg??lang=e&v=2"), "", "");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "hello");
    EXPECT_EQ(agent, "Tramel2.00 (18.10.2001)");
    EXPECT_EQ(body, "lang=e&v=2");
    EXPECT_TRUE(window.url.empty());
    EXPECT_FALSE(loader.Busy());
    // No handler exists for this path, so the server answers 404. A load without caption reports
    // that by its empty result alone and asks the user nothing; it also shows that the loader can
    // be used again after the first load.
    EXPECT_FALSE(loader.loadStreamFromNet(Url("/none"), "", ""));
    EXPECT_TRUE(prompter.asked.empty());
}

// Redirects are followed like the scheduler's; only a complete 2xx answer is a loaded file.
TEST_F(NetLoaderTest, FollowsRedirectsAndCountsOnlyACompleteSuccess) {
    server.Get("/skin.zip", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("zzz", "application/zip");
    });
    server.Get("/moved",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/skin.zip"); });
    // A 302 without a Location leads nowhere: it is the final answer, and not being a 2xx it
    // counts as a failure with its status as the reason.
    server.Get("/nowhere", [](const httplib::Request&, httplib::Response& res) { res.status = 302; });
    server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.Get("/script", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "javascript:alert(1)");
    });
    struct Case {
        std::string path;
        bool loaded;
        std::string reason;  // in the message
    } cases[] = {
        {"/moved", true, ""},
        {"/nowhere", false, "( 302 Found )"},
        {"/loop", false, "redirect loop"},
        {"/script", false, "not fetched: javascript:alert(1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case gets its own target, "/moved" for example "got-moved", so a file left by an
        // earlier case cannot satisfy the check for existence.
        const std::filesystem::path path = tmp.path() / ("got-" + c.path.substr(1));
        prompter.asked.clear();
        // Only a failing case raises a message; an answer queued for a successful one would be
        // left over for the next.
        if (!c.loaded) prompter.answers.push_back(mrOk);
        EXPECT_EQ(loader.loadFileFromNet(Url(c.path), "", "file", path.string()), c.loaded);
        EXPECT_EQ(std::filesystem::exists(path), c.loaded);
        ASSERT_EQ(prompter.asked.size(), c.loaded ? 0u : 1u);
        if (c.loaded) {
            EXPECT_EQ(tmp.Read("got-" + c.path.substr(1)), "zzz");
        } else {
            EXPECT_THAT(prompter.asked[0].text, testing::HasSubstr(c.reason));
        }
    }
}

// A login prefix is sent to its own server only, and never shown.
TEST_F(NetLoaderTest, ALoginPrefixGoesToItsServerOnly) {
    // Listens on a port of its own and so plays the foreign server. Its handlers are registered
    // before its thread starts, and the thread object, declared later, is destroyed before the
    // server it runs.
    httplib::Server other;
    std::vector<std::string> logins;  // by request, "path authorization"
    // The handlers run on the threads of two servers and append to one list; the list is read
    // after the loads have returned.
    std::mutex seen;
    auto note = [&](const httplib::Request& req) {
        std::lock_guard lock(seen);
        logins.push_back(req.path + " " + req.get_header_value("Authorization"));
    };
    other.Get("/elsewhere.zip", [&](const httplib::Request& req, httplib::Response& res) {
        note(req);
        res.set_header("Connection", "close");  // nothing kept alive for the server to wait on at its end
        res.set_content("e", "application/zip");
    });
    ServerThread otherRunning(other);
    const std::string elsewhere =
        "http://127.0.0.1:" + std::to_string(otherRunning.port()) + "/elsewhere.zip";
    server.Get("/own.zip", [&](const httplib::Request& req, httplib::Response& res) {
        note(req);
        res.set_content("o", "application/zip");
    });
    server.Get("/away", [&](const httplib::Request& req, httplib::Response& res) {
        note(req);
        res.set_redirect(elsewhere);
    });
    server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    const std::string basic = "Basic YW5uOnB3";  // ann:pw
    EXPECT_TRUE(
        loader.loadFileFromNet("ann:pw|" + Url("/own.zip"), "", "own", (tmp.path() / "own").string()));
    EXPECT_TRUE(loader.loadFileFromNet("ann:pw|" + Url("/away"), "", "away", (tmp.path() / "away").string()));
    // The login goes out with both requests to the first server, while the redirected one has no
    // Authorization header and so ends in the bare blank.
    EXPECT_EQ(logins, (std::vector<std::string>{"/own.zip " + basic, "/away " + basic, "/elsewhere.zip "}));
    // The window shows the address without its login, and the one asked for rather than the one
    // redirected to.
    EXPECT_EQ(window.url, Url("/away"));
    prompter.answers.push_back(mrOk);
    EXPECT_FALSE(
        loader.loadFileFromNet("ann:pw|" + Url("/gone"), "", "gone", (tmp.path() / "gone").string()));
    ASSERT_EQ(prompter.asked.size(), 1u);
    // The address in the message would contain "pw" if its prefix had not been cut off.
    EXPECT_EQ(prompter.asked[0].text.find("pw"), std::string::npos);
}

TEST_F(NetLoaderTest, AServersLocationIsNeverPosted) {
    // Counts the POSTs to both paths, so a wrongly repeated POST to /answer shows up as 2 instead
    // of ending in a 404.
    int posts = 0;
    std::string target;
    server.Post("/msg", [&](const httplib::Request&, httplib::Response& res) {
        ++posts;
        res.status = 303;
        res.set_header("Location", "/answer??x=1");
    });
    server.Get("/answer", [&](const httplib::Request& req, httplib::Response& res) {
        target = req.target;
        res.set_content("hello", "text/plain");
    });
    server.Post("/answer", [&](const httplib::Request&, httplib::Response& res) {
        ++posts;
        res.set_content("posted", "text/plain");
    });
    EXPECT_EQ(loader.loadStreamFromNet(Url("/msg??lang=e"), "", ""), std::optional<std::string>("hello"));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(target, "/answer?%3Fx=1");
}

// Every wait of the loader ends: on the configured limits by itself, or at once when cancelled (also
// without a window to click in).
TEST_F(NetLoaderTest, AStalledServerEndsTheDownloadWithItsReason) {
    // Set after the loader was built, so the reasons expected below also depend on the loader
    // seeing later changes of the configuration. The times are 1 to keep the waits short.
    config.LowSpeedLimit = 100;
    config.LowSpeedTime = 1;
    config.FTPResponseTimeout = 1;
    // Reads the request, promises 100 bytes in the header and then sends none, so the stall falls
    // into the body and not into the connecting.
    ScriptedServer http({ScriptedServer::Read(),
                         ScriptedServer::Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"),
                         ScriptedServer::Stall()});
    FtpPeer ftp("ftp_scripted_peer.py", {"0", "stall-reply"});
    struct Case {
        std::string url, reason;
    } cases[] = {
        {http.Url("/skin.zip"), "too slow"},
        {"ftp://127.0.0.1:" + std::to_string(ftp.port()) + "/skin.zip", "server response timeout"},
    };
    for (const Case& c : cases) {
        prompter.asked.clear();
        // Both cases fail and raise one message each, so each needs its own answer.
        prompter.answers.push_back(mrOk);
        const std::string path = (tmp.path() / "skin.zip").string();
        EXPECT_FALSE(loader.loadFileFromNet(c.url, "", "skin", path)) << c.url;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.url;
        ASSERT_EQ(prompter.asked.size(), 1u) << c.url;
        EXPECT_THAT(prompter.asked[0].text, testing::HasSubstr(c.reason)) << c.url;
        EXPECT_FALSE(window.open) << c.url;
    }
}

TEST_F(NetLoaderTest, AHiddenDownloadCanBeCancelled) {
    // Does not even answer the request, so nothing but the cancel is there to end this wait early.
    ScriptedServer silent({ScriptedServer::Stall()});
    QTimer::singleShot(100, [this] { loader.Cancel(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(loader.loadStreamFromNet(silent.Url("/msg"), "", ""));
    // Far above the 100 ms of the timer, to leave room for a slow machine while still telling a
    // cancel from a long wait.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(loader.Busy());
    EXPECT_TRUE(prompter.asked.empty());
}

// Adds an FTP server over a directory of two known files. Both are static and shared by the tests
// of the suite, which therefore must not change those files; downloads go to a directory of each
// test's own. The member server hides the HTTP server of SchedulerTest, which has to be named with
// its class here.
class NetLoaderFtpTest : public NetLoaderTest {
protected:
    static void SetUpTestSuite() {
        // The directory is made and filled first, because the server is started on its path; the
        // suite owns both objects until TearDownTestSuite.
        files = new TempDir;
        files->Write("pub/skin.zip", std::string(5000, 's'));
        files->Write("pub/b.txt", "b");
        server = new FtpPeer("ftp_server.py", {QString::fromStdString(files->path().string())});
    }
    static void TearDownTestSuite() {
        // The server goes first, so the directory is not removed while it is still being served.
        delete server;
        delete files;
    }
    std::string FtpUrl(const std::string& path) const {
        return "ftp://127.0.0.1:" + std::to_string(server->port()) + path;
    }
    // Sorted, since a directory is listed in no particular order. Comparing the whole list also
    // reveals a temporary file left beside the target.
    std::vector<std::string> FilesIn(const std::filesystem::path& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static TempDir* files;
    static FtpPeer* server;
};

TempDir* NetLoaderFtpTest::files = nullptr;
FtpPeer* NetLoaderFtpTest::server = nullptr;

TEST_F(NetLoaderFtpTest, LoadsAFileAnonymouslyShowingTheServersSize) {
    TempDir target;
    const std::string path = (target.path() / "skin.zip").string();
    EXPECT_TRUE(loader.loadFileFromNet(FtpUrl("/pub/skin.zip"), "", "skin", path));
    EXPECT_EQ(target.Read("skin.zip"), std::string(5000, 's'));
    EXPECT_EQ(window.statuses.front(), "connecting..");
    // Over FTP the last status is the byte count, whereas the HTTP load above ends with "save
    // file" and the path.
    EXPECT_EQ(window.statuses.back(), "5000 / 5000 Bytes");
    EXPECT_EQ(window.progress.back(), 100);
    EXPECT_FALSE(window.open);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(FilesIn(target.path()), std::vector<std::string>{"skin.zip"});
}

TEST_F(NetLoaderFtpTest, AnHttpAddressRedirectedToFtpLoadsOverFtp) {
    const std::string ftpUrl = FtpUrl("/pub/b.txt");
    // Needs the qualified name, because a plain server would be the FTP one here.
    SchedulerTest::server.Get(
        "/b", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(ftpUrl); });
    TempDir target;
    EXPECT_TRUE(loader.loadFileFromNet(Url("/b"), "", "b", (target.path() / "b.txt").string()));
    EXPECT_EQ(target.Read("b.txt"), "b");
}

TEST_F(NetLoaderFtpTest, ADirectoryAddressGivesItsListing) {
    TempDir target;
    // The slash at the end makes this the address of a directory. The listing's layout is the
    // server's own, so only the file names are looked for.
    EXPECT_TRUE(loader.loadFileFromNet(FtpUrl("/pub/"), "", "list", (target.path() / "list.txt").string()));
    EXPECT_THAT(target.Read("list.txt"),
                testing::AllOf(testing::HasSubstr("skin.zip"), testing::HasSubstr("b.txt")));
}

// A refused login or a missing file is shown with the server's reply; the login of the address reaches
// the server but is never shown, and the file that was there stays as it was.
TEST_F(NetLoaderFtpTest, AFailureIsShownWithTheServersReplyAndSpoilsNothing) {
    struct Case {
        // The reply is the start of the reason shown: 530 is FTP's refusal of a login, 550 its
        // answer for a file that is not available.
        std::string login, path, reply;
    };
    for (const Case& c :
         {Case{"user:wrong@", "/pub/skin.zip", "( 530 "}, Case{"", "/pub/gone.zip", "( 550 "}}) {
        SCOPED_TRACE(c.reply);
        TempDir target;
        // An older file under the target name; a failed load must leave its content alone.
        target.Write("skin.zip", "the skin we had");
        prompter.asked.clear();
        prompter.answers.push_back(mrOk);
        // Built by hand to carry the login. FtpUrl gives the same address without it, which is the
        // form expected in the message and in the window.
        const std::string url = "ftp://" + c.login + "127.0.0.1:" + std::to_string(server->port()) + c.path;
        EXPECT_FALSE(loader.loadFileFromNet(url, "", "skin", (target.path() / "skin.zip").string()));
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_THAT(prompter.asked[0].text, testing::StartsWith("Could not get the requested file!\r\n" +
                                                                FtpUrl(c.path) + "\r\n\r\n" + c.reply));
        EXPECT_EQ(window.url, FtpUrl(c.path));
        EXPECT_EQ(target.Read("skin.zip"), "the skin we had");
        EXPECT_EQ(FilesIn(target.path()), std::vector<std::string>{"skin.zip"});
    }
}

}  // namespace
}  // namespace tramel::test
