/*
 * Checks that a redirect cannot carry a login to another origin, turn into a form post, leave the
 * web and FTP schemes, or go on forever. The first tests call the string rules directly. The
 * others queue an entry, let the scheduler run against local servers, and then look at what the
 * servers received, what was saved and what the log says.
 */
#include <gmock/gmock.h>

#include "SchedulerTestFixture.h"
#include "engine/FtpPeer.h"
#include "engine/RedirectRules.h"

namespace tramel::test {
namespace {

using testing::HasSubstr;

TEST(RedirectSafetyRules, AFormMarkFromAServerIsEscaped) {
    EXPECT_EQ(EscapeFormMark("http://h/p??a=1"), "http://h/p?%3Fa=1");
    EXPECT_EQ(EscapeFormMark("http://h/p???a"), "http://h/p?%3F?a");
    EXPECT_EQ(EscapeFormMark("http://h/p?a=?"), "http://h/p?a=?");
}

TEST(RedirectSafetyRules, SameOriginIsSchemeHostAndPort) {
    struct Case {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"http://h/a", "HTTP://H:80/b?x", true},
        {"https://h/a", "https://h:443/", true},
        {"http://h/a", "https://h/a", false},
        {"http://h/a", "http://h:81/a", false},
        {"http://h/a", "http://other/a", false},
        {"http://h/a", "ftp://h/a", false},
        // Written so that a naive split would see "h" as the host: the server reached is "evil".
        {"http://h/a", "http://evil#@h/a", false},
        {"http://h/a", "javascript:alert(1)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SameOrigin(c.a, c.b), c.same) << c.a << " " << c.b;
}

class RedirectSafetyTest : public SchedulerTest {
protected:
    std::string Authorization(const httplib::Request& req) { return req.get_header_value("Authorization"); }
};

TEST_F(RedirectSafetyTest, ALoginGoesOnlyToTheOriginItWasGivenFor) {
    httplib::Server other;
    // The start value tells a handler that never ran from one that ran without the header, which
    // leaves an empty string.
    std::string otherAuthorization = "none", sameAuthorization = "none";
    other.Get("/x.txt", [&](const httplib::Request& req, httplib::Response& res) {
        otherAuthorization = Authorization(req);
        res.set_content("other", "text/plain");
    });
    other.set_keep_alive_max_count(1);  // nothing left open for the server's stop to wait on
    ServerThread otherRunning(other);
    // The host is the same as the test server's and only the port differs, which is already enough
    // to make it another origin.
    const std::string otherUrl = "http://127.0.0.1:" + std::to_string(otherRunning.port()) + "/x.txt";
    server.Get("/away", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(otherUrl); });
    server.Get("/near", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/y.txt"); });
    server.Get("/y.txt", [&](const httplib::Request& req, httplib::Response& res) {
        sameAuthorization = Authorization(req);
        res.set_content("same", "text/plain");
    });
    Queue("\"user:pw|" + Url("/away") + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;0;0");
    Queue("\"user:pw|" + Url("/near") + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;0;0");
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(otherAuthorization, "");
    EXPECT_EQ(sameAuthorization, "Basic dXNlcjpwdw==");
    EXPECT_EQ(tmp.Read("site/x.txt"), "other");
    EXPECT_EQ(tmp.Read("site/y.txt"), "same");
}

TEST_F(RedirectSafetyTest, ALocationNeverBecomesAPost) {
    // The same path is served for both methods, so a wrong post would be answered and counted
    // instead of failing unnoticed as a missing page.
    int posts = 0;
    std::string query;
    server.Get("/start", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "/form.cgi??delete=all");
    });
    server.Post("/form.cgi", [&](const httplib::Request&, httplib::Response& res) {
        ++posts;
        res.set_content("posted", "text/plain");
    });
    server.Get("/form.cgi", [&](const httplib::Request& req, httplib::Response& res) {
        query = req.target;
        res.set_content("got", "text/plain");
    });
    Queue(Entry("/start"));
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(query, "/form.cgi?%3Fdelete=all");
    EXPECT_EQ(lists.FinishedCount(), 1);
}

TEST_F(RedirectSafetyTest, ALocationOfAnotherSchemeIsRefusedWithItsReason) {
    // The handler holds this by reference and answers with the value of the current round, so it
    // is registered only once.
    std::string location;
    server.Get("/elsewhere", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", location);
    });
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "data:text/plain,x", "gopher://h/1", "mailto:a@b"}) {
        SCOPED_TRACE(refused);
        location = refused;
        Queue(Entry("/elsewhere"));
        Start().loadlist();
        ASSERT_TRUE(RunToEnd());
        // One start means that the refused address was not even tried as a second transfer.
        EXPECT_EQ(view.started.size(), 1u);
        EXPECT_EQ(lists.FinishedCount(), 0);
        EXPECT_EQ(view.allPictures.back(), StatePicture::GivenUp);
        EXPECT_THAT(tmp.Read("diagnostics.log"), HasSubstr("not fetched: " + location));
        EXPECT_FALSE(std::filesystem::exists(tmp.path() / "site"));
        // A new view lets the next round count its starts from zero. The log is not emptied, which
        // is why the expected text includes the refused address.
        view = RecordingView();
    }
}

TEST_F(RedirectSafetyTest, AnFtpLocationContinuesOverFtp) {
    TempDir files;
    files.Write("pub/data.txt", "from ftp");
    FtpPeer ftp("ftp_server.py", {QString::fromStdString(files.path().string())});
    const std::string ftpUrl = "ftp://127.0.0.1:" + std::to_string(ftp.port()) + "/pub/data.txt";
    server.Get("/get", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(ftpUrl); });
    // The web server's login is not the FTP server's (which would refuse it): it logs in anonymously.
    Queue("\"user:wrong|" + Url("/get") + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;0;0");
    Start().loadlist();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(tmp.Read("site/data.txt"), "from ftp");
    EXPECT_EQ(lists.FinishedCount(), 1);
}

// With every slot busy, each hop waits for the slot of the one before: the chain still grows, so the
// loop ends after the allowed number of redirects instead of starting again and again.
TEST_F(RedirectSafetyTest, ALoopWhileAllSlotsAreBusyIsGivenUpAfterItsHops) {
    // Atomic because the server's handler threads read it while the test thread sets it.
    std::atomic<bool> release = false;
    // Each hop leads to the next number, so no address ever repeats and only the limit on the
    // chain's length can end it.
    server.Get(R"(/hop(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        Hit("/hop");
        res.set_redirect("/hop" + std::to_string(std::stoi(req.matches[1].str()) + 1));
    });
    server.Get(R"(/busy(\d+))", [&](const httplib::Request&, httplib::Response& res) {
        // The wait is bounded at 1000 rounds of 5 ms, about five seconds, so the handlers return
        // even if the test stops before releasing them.
        for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("b", "text/plain");
    });
    config.Connections = Scheduler::kSlots;
    config.PerServer = Scheduler::kSlots;  // every slot on the one test server
    // Starting at 1 queues one entry fewer than there are slots, leaving a single slot for the hop
    // chain.
    for (int i = 1; i < Scheduler::kSlots; ++i) Queue(Entry("/busy" + std::to_string(i)));
    Queue(Entry("/hop0"));
    Start().loadlist();
    ASSERT_TRUE(RunUntil([&] { return view.allPictures.size() > 0; }, 5000));
    // The busy transfers are still held here, so the first picture can only belong to the hop
    // chain.
    EXPECT_EQ(view.allPictures.front(), StatePicture::GivenUp);
    release = true;
    ASSERT_TRUE(RunToEnd());
    // The start and kMaxRedirects redirects are fetched; the address named by the last answer is
    // not requested.
    EXPECT_EQ(Hits("/hop"), static_cast<int>(kMaxRedirects) + 1);
    EXPECT_THAT(tmp.Read("diagnostics.log"), HasSubstr("redirect loop"));
    EXPECT_EQ(lists.FinishedCount(), Scheduler::kSlots - 1);
}

}  // namespace
}  // namespace tramel::test
