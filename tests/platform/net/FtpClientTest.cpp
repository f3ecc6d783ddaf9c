/*
 * Runs FtpClient against a real FTP server, a pyftpdlib script in a python3 child process that
 * serves a folder of three files. The server and its folder are started once and shared by the
 * suite, while each test gets its own CurlMulti, client and receiving folder. A test takes a
 * working request from Request, changes what should differ and gives it to Run, which turns the Qt
 * event loop until the done callback has stored the result. What is then checked is the outcome,
 * the server's reply and the file on disk.
 */
#include "platform/net/FtpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <sstream>

#include "platform/net/CurlMulti.h"
#include "support/EventLoop.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

using testing::StartsWith;

// pyftpdlib on 127.0.0.1 with a port the system chose, which the script prints once it listens.
constexpr const char* kServerScript = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
authorizer = DummyAuthorizer()
authorizer.add_user("user", "secret", sys.argv[1], perm="elr")
FTPHandler.authorizer = authorizer
FTPHandler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)";

// The bytes repeat only every 251 positions (0, 31, 62 and so on, with i = 9 giving 279 % 251 =
// 28). As 251 is prime, a block of a power of two bytes that is lost, doubled or swapped does not
// line up with the pattern and shows in a comparison.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 % 251);
    return bytes;
}

class FtpClientTest : public testing::Test {
protected:
    // The files come first because the script gets their folder as its argument.
    static void SetUpTestSuite() {
        files = new test::TempDir;
        files->Write("pub/data.bin", Pattern(200000));
        files->Write("pub/a.txt", "alpha");
        files->Write("pub/my notes #1.txt", "notes");
        server = new QProcess;
        server->start("/usr/bin/python3", {"-c", kServerScript, files->path().c_str()});
        ASSERT_TRUE(server->waitForStarted(10000)) << "python3 with pyftpdlib is needed";
        ASSERT_TRUE(server->waitForReadyRead(10000)) << server->readAllStandardError().toStdString();
        // The script flushes this line, since Python would otherwise hold it back in a pipe and
        // the wait above would time out. toInt gives 0 for a line that is no number, which the
        // next check refuses.
        port = server->readLine().trimmed().toInt();
        ASSERT_GT(port, 0);
    }
    // serve_forever does not return by itself, so the process is killed, and waited for before its
    // object and the folder it serves go away.
    static void TearDownTestSuite() {
        server->kill();
        server->waitForFinished(5000);
        delete server;
        delete files;
    }

    FtpRequest Request(FtpAction action, std::string directory, std::string fileName) {
        FtpRequest request;
        request.action = action;
        request.host = "127.0.0.1";
        request.port = port;
        request.user = "user";
        request.password = "secret";
        request.directory = std::move(directory);
        request.fileName = std::move(fileName);
        request.localFile = local.path() / "received";
        return request;
    }

    // Returns whether the done event came in time, not whether the transfer succeeded; that is in
    // result.completed. doneCount is not reset here, so a test that calls this again must set it
    // to 0 first, or the wait ends at once with the earlier result.
    bool Run(FtpRequest request) {
        client.onDone = [this](const FtpResult& r) {
            result = r;
            ++doneCount;
        };
        client.Start(std::move(request));
        return test::RunUntil([this] { return doneCount > 0; });
    }

    static test::TempDir* files;
    static QProcess* server;
    static int port;
    test::TempDir local;
    CurlMulti multi;
    // Declared after multi, so the CurlMulti outlives the client built on it.
    FtpClient client{multi};
    FtpResult result;
    int doneCount = 0;
};

test::TempDir* FtpClientTest::files = nullptr;
QProcess* FtpClientTest::server = nullptr;
int FtpClientTest::port = 0;

TEST_F(FtpClientTest, ReceivesAFileWithProgressAndTheServersSize) {
    std::vector<std::int64_t> counts;
    std::int64_t serverSize = 0;
    client.onProgress = [&](std::int64_t count) {
        counts.push_back(count);
        // Asked for while the transfer runs; the value of the last progress call is the one
        // compared.
        serverSize = client.ServerSize();
    };
    ASSERT_TRUE(Run(Request(FtpAction::Receive, "/pub/", "data.bin")));
    EXPECT_TRUE(result.completed) << result.message;
    EXPECT_THAT(result.message, StartsWith("226"));
    EXPECT_EQ(result.replyCode, 226);
    EXPECT_EQ(result.received, 200000);
    ASSERT_FALSE(counts.empty());
    // The counts are running totals and not increments: they may repeat but not fall, and the last
    // one is the whole file.
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts.back(), 200000);
    EXPECT_EQ(serverSize, 200000);
    // Compared inside EXPECT_TRUE so that a failure does not print 200000 bytes.
    EXPECT_TRUE(local.Read("received") == Pattern(200000));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local.path()), {}), 1);  // no leftovers
}

// The run's bandwidth limit holds for FTP too: the transfers share one budget whatever their protocol.
TEST_F(FtpClientTest, TheBandwidthLimitHoldsForFtp) {
    // The limit belongs to the CurlMulti and is given as a function. It returns 40 * 1024 = 40960
    // bytes a second, so the file needs 200000 / 40960 = 4.9 seconds.
    multi.SetReceiveLimit([] { return std::int64_t{40} * 1024; });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Run(Request(FtpAction::Receive, "/pub/", "data.bin")));
    // A lower bound only, with more than a second to spare, because a busy machine can make the
    // transfer slower but not faster than the limit.
    EXPECT_GE(clock.elapsed(), 3500);  // 200000 bytes at 40 kB/s: about five seconds
    EXPECT_TRUE(result.completed) << result.message;
    EXPECT_TRUE(local.Read("received") == Pattern(200000));
}

// In a URL an unescaped # would start the fragment and cut the name to "my notes ". The directory
// comes without slashes here, so the client has to put them in.
TEST_F(FtpClientTest, NamesAreSentAsTheyAre) {
    ASSERT_TRUE(Run(Request(FtpAction::Receive, "pub", "my notes #1.txt")));
    EXPECT_TRUE(result.completed) << result.message;
    EXPECT_EQ(local.Read("received"), "notes");
}

TEST_F(FtpClientTest, FailuresCarryTheServersReplyCode) {
    struct Case {
        std::string directory, fileName, password, code;
    } cases[] = {
        {"/pub/", "missing.zip", "secret", "550 "},
        {"/pub/", "a.txt", "wrong", "530 "},
    };
    for (const Case& c : cases) {
        // Without this the second row would be judged by the first row's result.
        doneCount = 0;
        FtpRequest request = Request(FtpAction::Receive, c.directory, c.fileName);
        request.password = c.password;
        ASSERT_TRUE(Run(request));
        EXPECT_FALSE(result.completed);
        EXPECT_THAT(result.message, StartsWith(c.code));
        // stoi stops at the space, so "550 " serves both as the start of the message and as the
        // number 550.
        EXPECT_EQ(result.replyCode, std::stoi(c.code));
        EXPECT_FALSE(std::filesystem::exists(local.path() / "received"));
    }
}

TEST_F(FtpClientTest, ListsADirectoryByName) {
    ASSERT_TRUE(Run(Request(FtpAction::List, "/pub/", "")));
    EXPECT_TRUE(result.completed) << result.message;
    std::vector<std::string> names;
    std::istringstream listing(local.Read("received"));
    // Cuts the carriage return that FTP listings put before the line feed; a line without one is
    // kept whole, as find then gives npos.
    for (std::string line; std::getline(listing, line);) names.push_back(line.substr(0, line.find('\r')));
    EXPECT_THAT(names, testing::UnorderedElementsAre("data.bin", "a.txt", "my notes #1.txt"));
}

// With its slash and @ this text, put into a URL as it stands, would name another host than the
// one after the @. The refusal still arrives through onDone, which is why Run returns true.
TEST_F(FtpClientTest, RefusesAHostThatWouldChangeTheAddress) {
    FtpRequest request = Request(FtpAction::Receive, "/pub/", "a.txt");
    request.host = "evil.example/x@127.0.0.1";
    ASSERT_TRUE(Run(request));
    EXPECT_FALSE(result.completed);
    EXPECT_THAT(result.message, StartsWith("Invalid host name"));
}

TEST_F(FtpClientTest, AbortEndsWithItsReason) {
    // Abort is called from within the client's own progress callback, possibly more than once, and
    // the done event must still follow, since Run waits for it.
    client.onProgress = [&](std::int64_t) { client.Abort(); };
    ASSERT_TRUE(Run(Request(FtpAction::Receive, "/pub/", "data.bin")));
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.message, "Connection aborted on request");
}

}  // namespace
}  // namespace tramel
