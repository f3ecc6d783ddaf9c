/*
 * Tests FTP downloads from the request plan to the decision at the end. PlanFtpRequest and
 * DecideFtpCompletion are checked as plain functions with tables of cases. FtpTransfer is run for
 * real against servers on the local machine: Run() starts it with callbacks that store each event
 * in the fixture, then turns the event loop until the done event. The tests compare the stored
 * outcome, the files in the download directory and, with the scripted peer, the commands that the
 * server received.
 */
#include "engine/FtpTransfer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/FtpCompletion.h"
#include "engine/FtpPeer.h"
#include "engine/SchedulerTestFixture.h"
#include "platform/net/BackgroundSaver.h"
#include "support/EventLoop.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

using test::FtpPeer;

// Fills both address fields and the protocol, since these tests build their records by hand and
// not from a list entry.
TDownload Record(std::string url, std::string target) {
    TDownload record;
    record.URL = record.requestURL = std::move(url);
    record.target = std::move(target);
    record.protocol = Protocol::Ftp;
    return record;
}

// A target ending in a slash is a directory and gets the remote name appended; any other target is
// the file itself. The login of the entry goes before that of the URL, and a user without a
// password gets the anonymous one. With a proxy the host and port are the proxy's, and the real
// server moves into the user name: "bob@host:2121". The resulting address is free of any login.
TEST(FtpPlanTest, LoginServerPathAndLocalFile) {
    struct Case {
        const char* name;
        std::string url, user, password, target;
        bool proxy;
        std::string wantUser, wantPassword, wantHost;
        int wantPort;
        FtpAction wantAction;
        // Directory and file name are expected unescaped, while the last field, the address, keeps
        // its escapes.
        std::string wantDir, wantFile, wantLocal, wantAddress;
    } cases[] = {
        {"anonymous file", "ftp://host/pub/x.zip", "", "", "/d/", false, "anonymous", "guest@example.org",
         "host", 21, FtpAction::Receive, "/pub/", "x.zip", "/d/x.zip", "ftp://host/pub/x.zip"},
        {"login of the entry wins", "ftp://u:p@host/x.zip", "bob", "pw", "/d/", false, "bob", "pw", "host",
         21, FtpAction::Receive, "/", "x.zip", "/d/x.zip", "ftp://host/x.zip"},
        {"login of the URL, its port", "ftp://u:p@host:2121/a/b.txt", "", "", "/d/f.txt", false, "u", "p",
         "host", 2121, FtpAction::Receive, "/a/", "b.txt", "/d/f.txt", "ftp://host:2121/a/b.txt"},
        {"user without password", "ftp://u@host/b.txt", "", "", "/d/", false, "u", "guest@example.org",
         "host", 21, FtpAction::Receive, "/", "b.txt", "/d/b.txt", "ftp://host/b.txt"},
        {"directory listing", "ftp://host/pub/", "", "", "/d/", false, "anonymous", "guest@example.org",
         "host", 21, FtpAction::List, "/pub/", "", "/d/document.htm", "ftp://host/pub/"},
        {"escaped name", "ftp://host/my%20file.txt", "", "", "/d/", false, "anonymous", "guest@example.org",
         "host", 21, FtpAction::Receive, "/", "my file.txt", "/d/my file.txt", "ftp://host/my file.txt"},
        {"no path", "ftp://host", "", "", "/d/", false, "anonymous", "guest@example.org", "host", 21,
         FtpAction::Receive, "", "document.htm", "/d/document.htm", "ftp://host"},
        {"through the proxy", "ftp://host:2121/x.zip", "bob", "pw", "/d/", true, "bob@host:2121", "pw",
         "proxy.lan", 8021, FtpAction::Receive, "/", "x.zip", "/d/x.zip", "ftp://host:2121/x.zip"},
    };
    FtpSettings settings;
    settings.anonymousPassword = "guest@example.org";
    for (const Case& c : cases) {
        TConfiguration config;
        config.Proxies = c.proxy;
        config.FTPProxy = "proxy.lan";
        config.FTPProxyPort = "8021";
        TDownload record = Record(c.url, c.target);
        record.user = c.user;
        record.password = c.password;
        FtpPlan plan = PlanFtpRequest(record, config, settings);
        const FtpRequest& r = plan.request;
        EXPECT_EQ(r.user, c.wantUser) << c.name;
        EXPECT_EQ(r.password, c.wantPassword) << c.name;
        EXPECT_EQ(r.host, c.wantHost) << c.name;
        EXPECT_EQ(r.port, c.wantPort) << c.name;
        EXPECT_EQ(r.action, c.wantAction) << c.name;
        EXPECT_EQ(r.directory, c.wantDir) << c.name;
        EXPECT_EQ(r.fileName, c.wantFile) << c.name;
        EXPECT_EQ(r.localFile, c.wantLocal) << c.name;
        EXPECT_EQ(plan.address, c.wantAddress) << c.name;
    }
}

// Each half meets just one of the two conditions: first a named proxy with proxies off, then
// proxies on without a name.
TEST(FtpPlanTest, AProxyIsUsedOnlyWhenProxiesAreOnAndOneIsNamed) {
    TConfiguration config;
    TDownload record = Record("ftp://host/x.zip", "/d/");
    config.FTPProxy = "proxy.lan";
    EXPECT_EQ(PlanFtpRequest(record, config, {}).request.host, "host");
    config.Proxies = true;
    config.FTPProxy.clear();
    EXPECT_EQ(PlanFtpRequest(record, config, {}).request.host, "host");
}

// No row leads to an automatic restart, because FtpTransfer makes its retries itself before it
// reports the end. RestartNow needs the user's request and a free connection; when busy, the entry
// goes back to the list instead. An empty file counts as finished, but with the picture for no new
// data.
TEST(FtpCompletionTest, CompleteOrGivenUpUnlessTheUserAskedOtherwise) {
    struct Case {
        const char* name;
        bool failed;
        int64_t size;
        TransferState state;
        bool busy;
        Completion action;
        StatePicture picture;
        bool counts;
    } cases[] = {
        {"file", false, 10, TransferState::Running, false, Completion::Finished, StatePicture::Saved, true},
        {"empty file", false, 0, TransferState::Running, false, Completion::Finished, StatePicture::NoNewData,
         true},
        {"failed", true, 0, TransferState::Running, false, Completion::GivenUp, StatePicture::GivenUp, false},
        {"retry button", true, 0, TransferState::RetryRequested, false, Completion::RestartNow,
         StatePicture::Retried, false},
        {"retry button, no free connection", true, 0, TransferState::RetryRequested, true,
         Completion::BackToListe, StatePicture::Retried, false},
        {"aborted to be deferred", true, 0, TransferState::AbortedToDefer, false, Completion::BackToTodolist,
         StatePicture::Retried, false},
    };
    for (const Case& c : cases) {
        CompletionInput in;
        in.failed = c.failed;
        // Size and length are equal, so no row looks cut short and the failed flag has to carry
        // the failure.
        in.size = in.length = c.size;
        in.state = c.state;
        in.busyOrHeld = c.busy;
        in.tryAgain = 5;  // the HTTP retry count plays no part
        CompletionDecision decision = DecideFtpCompletion(in);
        EXPECT_EQ(decision.action, c.action) << c.name;
        EXPECT_EQ(decision.statePicture, c.picture) << c.name;
        EXPECT_EQ(decision.countsFinished, c.counts) << c.name;
    }
}

// Holds all that a transfer needs, and the results of its events. The counters and lists grow over
// several runs, so a test that calls Run() in a loop must reset doneCount, or the next call
// returns before its transfer has ended.
class FtpTransferTest : public testing::Test {
protected:
    FtpTransferTest() {
        test::EnsureApplication();
        // Broken files are dropped unless a test asks for them, so a failed transfer is expected
        // to leave the directory empty.
        config.SaveBroken = false;
    }

    // Runs `record` to its end; false when no done event came.
    bool Run(TDownload& record, FtpSettings settings = {}) {
        TransferEvents events;
        // Counts attempts, not transfers: one transfer with three retries raises it to 4.
        events.headersArrived = [this] { ++attempts; };
        events.progress = [this](int64_t received, int64_t announced) {
            lastReceived = received;
            lastAnnounced = announced;
        };
        events.status = [this](const std::string& text) { statuses.push_back(text); };
        events.done = [this](TransferOutcome o) {
            outcome = std::move(o);
            ++doneCount;
        };
        events.diagnostic = [this](const std::string& text) { diagnostics.push_back(text); };
        // Replaces and thereby destroys the transfer of an earlier run.
        transfer = std::make_unique<FtpTransfer>(context, std::move(events), std::move(settings));
        transfer->Start(record);
        return test::RunUntil([this] { return doneCount > 0; }, 30000);
    }

    std::string Url(int port, const std::string& path) {
        return "ftp://127.0.0.1:" + std::to_string(port) + path;
    }

    // Entries of the download directory other than the cache.
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(downloads.path()))
            if (entry.is_regular_file())
                names.push_back(fs::relative(entry.path(), downloads.path()).string());
        // The order of a directory iteration is unspecified, and ElementsAre compares in order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are built in the order of declaration, so those used by the cache and the context
    // must stand before them. The transfer comes after the context and is therefore destroyed
    // before it.
    test::TempDir downloads;
    CurlMulti multi;
    BackgroundSaver saver;
    TConfiguration config;
    Cache cache{downloads.path()};
    ReportBookkeeping reports;
    test::ScriptedPrompter prompter;
    TransferContext context{multi, saver, config, cache, reports, prompter, 'e', downloads.dir()};
    std::unique_ptr<FtpTransfer> transfer;

    int attempts = 0, doneCount = 0;
    // Starts at -1, a value no byte count has, so a missing progress event does not pass for zero
    // bytes.
    int64_t lastReceived = -1, lastAnnounced = 0;
    std::vector<std::string> statuses, diagnostics;
    TransferOutcome outcome;
};

// Starts one server for the whole suite instead of one per test. The served files are shared, so
// the tests should only read them.
class FtpServerTest : public FtpTransferTest {
protected:
    static void SetUpTestSuite() {
        files = new test::TempDir;
        files->Write("pub/data.bin", std::string(150000, 'x'));
        files->Write("pub/readme.txt", "read me");
        files->Write("pub/sub/inner.txt", "inner");
        server = new FtpPeer("ftp_server.py", {QString::fromStdString(files->path().string())});
    }
    static void TearDownTestSuite() {
        // The server goes first, while the directory it serves still exists.
        delete server;
        delete files;
    }
    static test::TempDir* files;
    static FtpPeer* server;
};

test::TempDir* FtpServerTest::files = nullptr;
FtpPeer* FtpServerTest::server = nullptr;

// The 150000 bytes must show up in the outcome, in the last progress event and on disk. Nothing
// else may remain in the download directory, such as a temporary file.
TEST_F(FtpServerTest, AnonymousFileArrivesWithItsSizeShown) {
    TDownload record = Record(Url(server->port(), "/pub/data.bin"), downloads.dir() + "in/");
    ASSERT_TRUE(Run(record));
    EXPECT_FALSE(outcome.failed) << outcome.reason;
    EXPECT_EQ(outcome.size, 150000);
    EXPECT_EQ(lastReceived, 150000);
    EXPECT_EQ(lastAnnounced, 150000);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(downloads.Read("in/data.bin"), std::string(150000, 'x'));
    // The transfer writes the resolved file name back into the caller's record, which came in with
    // a directory only.
    EXPECT_EQ(record.target, downloads.dir() + "in/data.bin");
    EXPECT_THAT(Files(), ElementsAre("in/data.bin"));
}

// The target has no trailing slash, so the file is called "saved.txt" and the remote name is not
// used.
TEST_F(FtpServerTest, LoginOfTheEntryIntoAFileTarget) {
    TDownload record = Record(Url(server->port(), "/pub/readme.txt"), downloads.dir() + "notes/saved.txt");
    record.user = "user";
    record.password = "secret";
    ASSERT_TRUE(Run(record));
    EXPECT_FALSE(outcome.failed) << outcome.reason;
    EXPECT_EQ(downloads.Read("notes/saved.txt"), "read me");
}

// The trailing slash of the URL asks for a listing, which is stored as "document.htm" after its
// conversion to links. The names are looked up one by one, so the order in which the server lists
// them does not matter.
TEST_F(FtpServerTest, DirectoryListingBecomesAPageOfLinks) {
    TDownload record = Record(Url(server->port(), "/pub/"), downloads.dir());
    ASSERT_TRUE(Run(record));
    EXPECT_FALSE(outcome.failed) << outcome.reason;
    std::string page = downloads.Read("document.htm");
    EXPECT_THAT(page, StartsWith("<HTML><HEAD></HEAD><BODY>\r\n"));
    for (const char* name : {"data.bin", "readme.txt", "sub"})
        EXPECT_THAT(page, HasSubstr(std::string("<A HREF=\"./") + name + "\">" + name + "</A><BR>\r\n"));
    EXPECT_THAT(Files(), ElementsAre("document.htm"));
}

// Failures count as neither finished nor successful, and put nothing where the document belongs: an
// older copy of it stays as it was.
TEST_F(FtpServerTest, FailuresLeaveNoDocumentAndAreLoggedWithoutPassword) {
    struct Case {
        const char* name;
        std::string path, user, password, code;
    } cases[] = {
        {"missing file", "/pub/missing.zip", "", "", "550"},
        {"wrong password", "/pub/readme.txt", "user", "wrong", "530"},
    };
    for (const Case& c : cases) {
        // Without this reset Run() would return at once in the second round, with the outcome of
        // the first.
        doneCount = 0;
        downloads.Write("old/readme.txt", "older copy");
        TDownload record = Record(Url(server->port(), c.path), downloads.dir() + "got/");
        record.user = c.user;
        record.password = c.password;
        ASSERT_TRUE(Run(record)) << c.name;
        EXPECT_TRUE(outcome.failed) << c.name;
        // The reason begins with the reply code of the server and also names the path, so a log
        // line can be understood by itself.
        EXPECT_THAT(outcome.reason, StartsWith(c.code)) << c.name;
        EXPECT_THAT(outcome.reason, HasSubstr(c.path)) << c.name;
        // "wrong" is the password of the second case and occurs in no path, so finding it would
        // mean that the password was logged.
        EXPECT_THAT(outcome.reason, Not(HasSubstr("wrong"))) << c.name;
        EXPECT_THAT(Files(), ElementsAre("old/readme.txt")) << c.name;
        EXPECT_EQ(attempts, 1) << c.name;
        attempts = 0;
    }
}

TEST_F(FtpTransferTest, NoServerIsAFailure) {
    int port;
    {
        // The peer lives only inside this block. It provides a port number that was just in use
        // and on which nobody listens once the destructor has run.
        FtpPeer peer("ftp_scripted_peer.py", {"0", "file"});
        port = peer.port();
    }
    TDownload record = Record(Url(port, "/x.zip"), downloads.dir());
    ASSERT_TRUE(Run(record));
    EXPECT_TRUE(outcome.failed);
    EXPECT_THAT(outcome.reason, HasSubstr("/x.zip"));
    EXPECT_TRUE(Files().empty());
}

// The password comes from the settings passed to the transfer, and the scripted peer shows that it
// is sent as it stands.
TEST_F(FtpTransferTest, AnonymousLoginSendsTheAnonymousPassword) {
    FtpPeer peer("ftp_scripted_peer.py", {"0", "file"});
    TDownload record = Record(Url(peer.port(), "/pub/x.zip"), downloads.dir());
    FtpSettings settings;
    settings.anonymousPassword = "someone@example.net";
    ASSERT_TRUE(Run(record, settings));
    EXPECT_FALSE(outcome.failed) << outcome.reason;
    EXPECT_THAT(peer.CommandsStartingWith("USER"), ElementsAre("USER anonymous"));
    EXPECT_THAT(peer.CommandsStartingWith("PASS"), ElementsAre("PASS someone@example.net"));
    EXPECT_EQ(downloads.Read("x.zip"), "hello ftp");
}

// The connection goes to the local peer, and "files.example" appears only behind the user name.
// The file is fetched by its bare name, without "/pub/" in the RETR command.
TEST_F(FtpTransferTest, TheProxyLogsInToTheServerNamedInTheUserName) {
    FtpPeer proxy("ftp_scripted_peer.py", {"0", "file"});
    config.Proxies = true;
    config.FTPProxy = "127.0.0.1";
    config.FTPProxyPort = std::to_string(proxy.port());
    TDownload record = Record("ftp://files.example/pub/x.zip", downloads.dir());
    record.user = "bob";
    record.password = "pw";
    ASSERT_TRUE(Run(record));
    EXPECT_FALSE(outcome.failed) << outcome.reason;
    EXPECT_THAT(proxy.CommandsStartingWith("USER"), ElementsAre("USER bob@files.example"));
    EXPECT_THAT(proxy.CommandsStartingWith("RETR"), ElementsAre("RETR x.zip"));
}

// "FTPTryAgain" 3: a server that keeps answering "500" is tried four times, with a rest before each
// retry that shows the seconds rested, and the transfer is then given up.
TEST_F(FtpTransferTest, ARefusingServerIsTriedAgainAfterARestThenGivenUp) {
    FtpPeer peer("ftp_scripted_peer.py", {"100", "file"});
    config.FTPTryAgain = 3;
    // A rest of 2 shows "0" and "1" and then "connecting..", which makes nine texts over three
    // retries.
    config.FTPRestTime = 2;
    TDownload record = Record(Url(peer.port(), "/x.zip"), downloads.dir());
    ASSERT_TRUE(Run(record));
    EXPECT_TRUE(outcome.failed);
    EXPECT_THAT(outcome.reason, StartsWith("500 "));
    // One first attempt and three retries; record.tries counts only the retries.
    EXPECT_EQ(attempts, 4);
    EXPECT_EQ(record.tries, 3);
    EXPECT_EQ(peer.CommandsStartingWith("USER").size(), 4u);
    EXPECT_THAT(statuses,
                ElementsAre("0", "1", "connecting..", "0", "1", "connecting..", "0", "1", "connecting.."));
    // Four attempts fail but only three diagnostics come; the last failure is reported through the
    // outcome.
    EXPECT_EQ(diagnostics.size(), 3u);
    EXPECT_TRUE(Files().empty());
}

// The peer refuses twice, so the third attempt succeeds and tries ends at 2, below the limit of 3.
// Without a rest the retries follow at once.
TEST_F(FtpTransferTest, ARetryCanSucceed) {
    FtpPeer peer("ftp_scripted_peer.py", {"2", "file"});
    config.FTPTryAgain = 3;
    config.FTPRestTime = 0;
    TDownload record = Record(Url(peer.port(), "/x.zip"), downloads.dir());
    ASSERT_TRUE(Run(record));
    EXPECT_FALSE(outcome.failed) << outcome.reason;
    EXPECT_EQ(record.tries, 2);
    EXPECT_EQ(downloads.Read("x.zip"), "hello ftp");
}

TEST_F(FtpTransferTest, NoRetryWhenFtpTryAgainIsZero) {
    // This peer refuses only once, so an unwanted retry would succeed and show up as a transfer
    // that did not fail.
    FtpPeer peer("ftp_scripted_peer.py", {"1", "file"});
    config.FTPTryAgain = 0;
    TDownload record = Record(Url(peer.port(), "/x.zip"), downloads.dir());
    ASSERT_TRUE(Run(record));
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(attempts, 1);
}

// Sets up its own events instead of using Run(), because the status callback has to call Abort().
// The first status text comes from the rest after the refused attempt, so the abort falls into
// that rest and is made from inside a callback of the transfer itself.
TEST_F(FtpTransferTest, AbortDuringTheRestEndsTheTransfer) {
    FtpPeer peer("ftp_scripted_peer.py", {"100", "file"});
    config.FTPTryAgain = 3;
    // A long rest, so that the done event has to come from the abort and not from the rest running
    // out.
    config.FTPRestTime = 60;
    TDownload record = Record(Url(peer.port(), "/x.zip"), downloads.dir());
    TransferEvents events;
    events.headersArrived = [] {};
    events.progress = [](int64_t, int64_t) {};
    events.status = [this](const std::string& text) {
        statuses.push_back(text);
        transfer->Abort();
    };
    events.done = [this](TransferOutcome o) {
        outcome = std::move(o);
        ++doneCount;
    };
    events.diagnostic = [](const std::string&) {};
    transfer = std::make_unique<FtpTransfer>(context, std::move(events));
    transfer->Start(record);
    ASSERT_TRUE(test::RunUntil([this] { return doneCount > 0; }, 10000));
    EXPECT_TRUE(outcome.failed);
    EXPECT_THAT(outcome.reason, StartsWith(kAbortedReason));
    // After an abort the transfer must be idle again and not still waiting for its next attempt.
    EXPECT_FALSE(transfer->Busy());
}

TEST_F(FtpTransferTest, ABrokenOffFileIsKeptOnlyWithSaveBroken) {
    // The order matters: the round with true leaves "x.zip" in the shared download directory,
    // which would spoil the check for an empty one.
    for (bool saveBroken : {false, true}) {
        FtpPeer peer("ftp_scripted_peer.py", {"0", "broken"});
        config.SaveBroken = saveBroken;
        doneCount = 0;
        TDownload record = Record(Url(peer.port(), "/x.zip"), downloads.dir());
        ASSERT_TRUE(Run(record));
        // Keeping the part does not make it a success: the transfer counts as failed in both
        // rounds, and only the file "hello" tells them apart.
        EXPECT_TRUE(outcome.failed) << saveBroken;
        if (saveBroken)
            EXPECT_EQ(downloads.Read("x.zip"), "hello");
        else
            EXPECT_TRUE(Files().empty());
    }
}

}  // namespace
}  // namespace tramel
