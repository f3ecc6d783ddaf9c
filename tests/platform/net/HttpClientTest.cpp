/*
 * Exercises the HTTP client against a local server that runs in its own thread, with an HTTPS
 * server for one test at the end. A Recorder wraps one client and notes its events; Run starts a
 * request and turns the Qt event loop until a done event has been counted. The tests then compare
 * the order of events, the result and the body with what the server's handlers send. Tests that
 * need other behaviour replace single handlers of the client, and such a done handler must raise
 * doneCount itself, because the waiting depends on it.
 */
#include "platform/net/HttpClient.h"
#include "support/CompressedBodies.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <atomic>
#include <optional>
#include <set>
#include <thread>

#include "platform/net/CurlMulti.h"
#include "support/EventLoop.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Steps through the alphabet by 7 and shifts by one letter every 1000 bytes: byte 0 is 'a', byte 1
// is 'h', and byte 1000 is 'h' where the plain step would give 'g'. The shift lets a comparison
// notice long stretches that were dropped or repeated, which a pattern of only 26 letters could
// hide.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 1000) % 26);
    return bytes;
}

std::string Repeat(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// A plain HTTP server on 127.0.0.1 with a port the system chose, serving from its own thread.
class TestServer {
public:
    TestServer() {
        // Enough threads for every connection a test keeps open at once.
        server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server_.Get("/hello", [](const auto&, auto& res) {
            res.set_content("Hello world", "application/octet-stream");
        });
        server_.Get("/dir/",
                    [](const auto&, auto& res) { res.set_content("index", "application/octet-stream"); });
        // Without a length the answer goes out in chunks, and done() sends the closing one. The
        // client sees no Content-Length and must join both pieces.
        server_.Get("/chunked", [](const auto&, auto& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                sink.write("abc", 3);
                sink.write("def", 3);
                sink.done();
                return true;
            });
        });
        // The Location is relative, so the client has to resolve it against the request's URL. The
        // body of 5 bytes shows that a redirect's own document is still delivered.
        server_.Get("/redirect", [](const auto&, auto& res) {
            res.status = 302;
            res.set_header("Location", "/hello");
            res.set_content("moved", "application/octet-stream");
        });
        // Only the presence of the header counts here; its date is not compared with anything.
        server_.Get("/modified", [](const auto& req, auto& res) {
            if (req.has_header("If-Modified-Since")) {
                res.status = 304;
            } else {
                res.set_content("fresh", "application/octet-stream");
            }
        });
        // Which connection a request came on: the client's port.
        server_.Get("/port", [](const auto& req, auto& res) {
            res.set_content(std::to_string(req.remote_port), "application/octet-stream");
        });
        server_.Get("/echo", Echo);
        server_.Post("/echo", Echo);
        // Takes a body of any size and type (read as it comes, not kept as a form).
        server_.Post("/count", [](const auto& req, auto& res, const httplib::ContentReader& read) {
            std::size_t bytes = 0;
            // The callback's return value tells the library whether to go on reading. The sum is
            // above 0 from the first piece on, so the whole body is read.
            read([&bytes](const char*, std::size_t length) { return (bytes += length) > 0; });
            res.set_content(
                "Expect=" + req.get_header_value("Expect") + "\nbytes=" + std::to_string(bytes) + "\n",
                "text/plain");
        });
        server_.Get("/doc3000", [](const auto&, auto& res) {
            res.set_content(Pattern(3000), "application/octet-stream");
        });
        // sizeof gives the length of the array, so zero bytes inside the compressed data are kept.
        // The Content-Length sent is that of the compressed bytes, not of the text.
        server_.Get("/gzip", [](const auto&, auto& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(std::string(reinterpret_cast<const char*>(kGzipped), sizeof kGzipped),
                            "application/octet-stream");
        });
        server_.Get("/br", [](const auto&, auto& res) {
            res.set_header("Content-Encoding", "br");
            res.set_content(std::string(reinterpret_cast<const char*>(kBrotli), sizeof kBrotli),
                            "application/octet-stream");
        });
        // The library calls the provider again with a higher offset until kBigSize bytes are out,
        // and each call writes 65536 at most. The pattern is built once, on first use, and stays
        // valid for later requests because it is static.
        server_.Get("/big", [](const auto&, auto& res) {
            res.set_content_provider(kBigSize, "application/octet-stream",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         static const std::string big = Pattern(kBigSize);
                                         sink.write(big.data() + offset, std::min<size_t>(length, 65536));
                                         return true;
                                     });
        });
        // Sends 10 bytes every 20 ms at offsets 0 to 2000, which is 201 pieces or about four
        // seconds: long enough for a test to abort in the middle. A failed write, as when the
        // client has left, returns false and ends the answer.
        server_.Get("/slow", [this](const auto&, auto& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t offset, httplib::DataSink& sink) {
                                                 if (stopping_ || offset > 2000) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                                 return sink.write("0123456789", 10);
                                             });
        });
        // Serving starts last, when all handlers are registered, so no request can meet a half
        // filled server.
        running_.emplace(server_);
    }
    ~TestServer() {
        // Set before the server is stopped, so that a /slow answer still being sent ends at its
        // next call instead of running its full time. It is atomic because the handlers read it on
        // other threads.
        stopping_ = true;
        running_.reset();
    }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(running_->port()) + std::string(path);
    }

    static constexpr size_t kBigSize = 3 * 1024 * 1024 + 123;

private:
    // A header that was not sent reads as an empty value, so "Referer=" directly followed by a
    // line end is how a test recognises that it was absent.
    static void Echo(const httplib::Request& req, httplib::Response& res) {
        std::string text = "method=" + req.method + "\n";
        for (const char* name :
             {"User-Agent", "Accept", "Referer", "Authorization", "Range", "If-Modified-Since", "Expect"})
            text += std::string(name) + "=" + req.get_header_value(name) + "\n";
        text += "body=" + req.body + "\n";
        res.set_content(text, "application/octet-stream");
    }

    httplib::Server server_;
    std::atomic<bool> stopping_{false};
    // Declared after server_, which it refers to, so it would also be destroyed first.
    std::optional<test::ServerThread> running_;
};

// One client and what its events told, in order.
struct Recorder {
    // The handlers keep a pointer to this object, so a Recorder must stay at its address; tests
    // with many of them hold each through a unique_ptr.
    explicit Recorder(CurlMulti& multi) : client(multi) {
        client.onHeaders = [this](std::int64_t length) {
            events.push_back("headers " + std::to_string(length));
        };
        client.onLocationChange = [this](const std::string& url) { events.push_back("location " + url); };
        // Data events are counted apart from the list, since how many pieces a body comes in
        // depends on the network and would make the order of events unpredictable.
        client.onData = [this](std::int64_t received) {
            ++dataEvents;
            lastData = received;
        };
        client.onDone = [this](const HttpResult& r) {
            events.push_back("done");
            // Result and body are stored before the count is raised, so whoever waits for
            // doneCount finds both filled in.
            result = r;
            body = client.Body().ReadAll();
            ++doneCount;
        };
    }
    // Returns at once with the old result if doneCount is still above 0 from an earlier run, so
    // loops set it to 0 first.
    bool Run(HttpRequest request) {
        client.Start(std::move(request));
        return test::RunUntil([this] { return doneCount > 0; });
    }

    HttpClient client;
    std::vector<std::string> events;
    int dataEvents = 0;
    std::int64_t lastData = 0;
    int doneCount = 0;
    HttpResult result;
    std::string body;
};

class HttpClientTest : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new TestServer; }
    static void TearDownTestSuite() { delete server; }

    HttpRequest Get(std::string_view path) {
        HttpRequest request;
        request.url = server->Url(path);
        return request;
    }

    static TestServer* server;
    // The client inside the Recorder is built on this handle, so the handle comes first and is
    // destroyed last.
    CurlMulti multi;
    Recorder http{multi};
};

TestServer* HttpClientTest::server = nullptr;

TEST_F(HttpClientTest, GetDeliversHeadersDataAndDone) {
    ASSERT_TRUE(http.Run(Get("/hello")));
    // The whole list is compared, which also proves that the head is reported once and that no
    // location event comes without a redirect.
    EXPECT_THAT(http.events, testing::ElementsAre("headers 11", "done"));
    EXPECT_GE(http.dataEvents, 1);
    EXPECT_EQ(http.lastData, 11);
    EXPECT_TRUE(http.result.completed);
    EXPECT_EQ(http.result.statusCode, 200);
    EXPECT_EQ(http.result.reason, "OK");
    EXPECT_EQ(http.result.received, 11);
    EXPECT_EQ(http.result.announced, 11);
    EXPECT_EQ(http.result.finalUrl, server->Url("/hello"));
    EXPECT_EQ(http.result.documentName, "hello");
    EXPECT_EQ(http.body, "Hello world");
    EXPECT_FALSE(http.client.Busy());
}

// Query and fragment must be cut before the last slash is looked for: in "a.php?x=1/2" the name
// would otherwise be "2". A path that ends in a slash, or no path at all, leaves nothing to name
// and gives "document.htm".
TEST_F(HttpClientTest, DocumentNameIsTheLastPathSegment) {
    struct Case {
        const char* url;
        const char* name;
    } cases[] = {
        {"http://host/dir/page.htm", "page.htm"}, {"http://host/dir/", "document.htm"},
        {"http://host", "document.htm"},          {"http://host/a.php?x=1/2", "a.php"},
        {"https://host/pic.gif#top", "pic.gif"},  {"http://host/dir/?q=a", "document.htm"},
    };
    for (const Case& c : cases) EXPECT_EQ(DocumentNameOfUrl(c.url), c.name) << c.url;
    ASSERT_TRUE(http.Run(Get("/dir/")));
    EXPECT_EQ(http.result.documentName, "document.htm");
}

// An unknown length is -1, both in the headers event and in the result, which keeps it apart from
// an empty document of length 0. It stays -1 even though the body arrived whole.
TEST_F(HttpClientTest, ChunkedAnswerAnnouncesNoLength) {
    ASSERT_TRUE(http.Run(Get("/chunked")));
    EXPECT_THAT(http.events, testing::ElementsAre("headers -1", "done"));
    EXPECT_EQ(http.result.announced, -1);
    EXPECT_EQ(http.body, "abcdef");
}

TEST_F(HttpClientTest, RedirectIsAnnouncedNotFollowed) {
    ASSERT_TRUE(http.Run(Get("/redirect")));
    // The location comes after the headers and already as an absolute URL. finalUrl stays at the
    // address that was asked, because no second request was made.
    EXPECT_THAT(http.events, testing::ElementsAre("headers 5", "location " + server->Url("/hello"), "done"));
    EXPECT_EQ(http.result.statusCode, 302);
    EXPECT_EQ(http.result.finalUrl, server->Url("/redirect"));
    EXPECT_EQ(http.body, "moved");
}

TEST_F(HttpClientTest, SendsTheRequestSettings) {
    HttpRequest request = Get("/echo");
    request.referer = "http://127.0.0.1/from.htm";
    request.user = "user";
    request.password = "secret";
    // The time is given in seconds since 1970 and must appear as an HTTP date in GMT, whatever the
    // local time zone is. The server never asks for a login, so the Authorization header shows
    // that the credentials go out unasked.
    request.ifModifiedSince = 784111777;
    ASSERT_TRUE(http.Run(request));
    EXPECT_THAT(http.body, HasSubstr("method=GET\n"));
    EXPECT_THAT(http.body, HasSubstr("User-Agent=Mozilla/3.0 (compatible)\n"));
    EXPECT_THAT(http.body, HasSubstr("Accept=image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\n"));
    EXPECT_THAT(http.body, HasSubstr("Referer=http://127.0.0.1/from.htm\n"));
    EXPECT_THAT(http.body, HasSubstr("Authorization=Basic dXNlcjpzZWNyZXQ=\n"));
    EXPECT_THAT(http.body, HasSubstr("If-Modified-Since=Sun, 06 Nov 1994 08:49:37 GMT\n"));
}

TEST_F(HttpClientTest, PlainRequestSendsNoOptionalHeaders) {
    HttpRequest request = Get("/echo");
    request.agent = "Tramel2.00 (18.10.2001)";
    ASSERT_TRUE(http.Run(request));
    EXPECT_THAT(http.body, HasSubstr("User-Agent=Tramel2.00 (18.10.2001)\n"));
    // The line end belongs to each expected text: without it "Referer=" would also match a header
    // that has a value.
    for (const char* absent : {"Referer=\n", "Authorization=\n", "Range=\n", "If-Modified-Since=\n"})
        EXPECT_THAT(http.body, HasSubstr(absent));
}

TEST_F(HttpClientTest, NotModifiedAnswerHasNoBody) {
    HttpRequest request = Get("/modified");
    request.ifModifiedSince = std::time(nullptr);
    ASSERT_TRUE(http.Run(request));
    // An answer without a body still counts as completed; callers have to look at the status code
    // to learn that there is no new document.
    EXPECT_TRUE(http.result.completed);
    EXPECT_EQ(http.result.statusCode, 304);
    EXPECT_EQ(http.result.received, 0);
    EXPECT_EQ(http.dataEvents, 0);
}

TEST_F(HttpClientTest, ARequestRangeGivesPartialContent) {
    HttpRequest request = Get("/doc3000");
    request.range = RequestRange{1000, 3000};  // the end is past the document, as when resuming
    ASSERT_TRUE(http.Run(request));
    // Of 3000 bytes those from 1000 on remain, so 2000 are announced: the length is that of the
    // part, not of the whole document.
    EXPECT_EQ(http.result.statusCode, 206);
    EXPECT_EQ(http.result.announced, 2000);
    EXPECT_EQ(http.body, Pattern(3000).substr(1000));
}

// The "&" and "=" must reach the server unchanged, since the client sends postData as it is and
// does not encode it.
TEST_F(HttpClientTest, PostSendsTheBody) {
    HttpRequest request = Get("/echo");
    request.method = HttpMethod::Post;
    request.postData = "a=1&b=two";
    ASSERT_TRUE(http.Run(request));
    EXPECT_THAT(http.body, HasSubstr("method=POST\n"));
    EXPECT_THAT(http.body, HasSubstr("body=a=1&b=two\n"));
}

// libcurl would ask a server to confirm a large body before sending it ("Expect: 100-continue"), a round
// trip that some servers never answer; no request asks that.
TEST_F(HttpClientTest, NoRequestWaitsForAConfirmationOfItsBody) {
    // The sizes cover no body, a small one and one of 2 MB, which is large enough for libcurl to
    // ask for a confirmation by itself.
    const struct {
        HttpMethod method;
        const char* path;
        std::size_t bodyBytes;
    } cases[] = {{HttpMethod::Get, "/echo", 0},
                 {HttpMethod::Post, "/count", 9},
                 {HttpMethod::Post, "/count", 2 << 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bodyBytes);
        HttpRequest request = Get(c.path);
        request.method = c.method;
        request.postData = std::string(c.bodyBytes, 'x');
        // The same Recorder serves all cases; without the reset the second Run would return before
        // its request had ended.
        http.doneCount = 0;
        ASSERT_TRUE(http.Run(request));
        EXPECT_EQ(http.result.statusCode, 200) << http.result.reason;
        EXPECT_THAT(http.body, HasSubstr("Expect=\n"));
        const std::string received = "bytes=" + std::to_string(c.bodyBytes) + "\n";
        // Only /count reports a number of bytes; /echo, used for the GET, has no such line.
        if (c.method == HttpMethod::Post) {
            EXPECT_THAT(http.body, HasSubstr(received));
        }
    }
}

// The announced length comes from the Content-Length of the head, though no byte of the document
// follows. Received bytes below the announced length are therefore no failure for this method.
TEST_F(HttpClientTest, HeadReportsTheLengthWithoutData) {
    HttpRequest request = Get("/hello");
    request.method = HttpMethod::Head;
    ASSERT_TRUE(http.Run(request));
    EXPECT_TRUE(http.result.completed);
    EXPECT_EQ(http.result.announced, 11);
    EXPECT_EQ(http.result.received, 0);
    EXPECT_EQ(http.dataEvents, 0);
}

TEST_F(HttpClientTest, EncodedBodiesAreDecodedAndWholeOfTheirDecodedSize) {
    for (const char* path : {"/gzip", "/br"}) {
        SCOPED_TRACE(path);
        http.doneCount = 0;
        ASSERT_TRUE(http.Run(Get(path)));
        // The text has 25 characters, and 20 repeats of it make the 500 expected below.
        EXPECT_EQ(http.body, Repeat("Hello, compressed world! ", 20));
        // Nothing at the headers tells the decoded length; once the body arrived whole, its decoded size is
        // the document's length.
        EXPECT_EQ(http.client.Announced(), -1);
        EXPECT_EQ(http.result.announced, 500);
        EXPECT_EQ(http.result.received, 500);
    }
}

TEST_F(HttpClientTest, AbortEndsWithItsReasonAndStopsTheEvents) {
    int dataAfterAbort = 0;
    bool aborted = false;
    // The flag is raised before Abort is called, so a data event that came during the call itself
    // would be counted as well.
    http.client.onData = [&](std::int64_t) {
        if (aborted) ++dataAfterAbort;
        aborted = true;
        http.client.Abort();
        http.client.Abort();  // twice is harmless
    };
    ASSERT_TRUE(http.Run(Get("/slow")));
    // The condition is never true, so this just runs the event loop for 100 ms and gives a late
    // event the chance to show up.
    test::RunUntil([] { return false; }, 100);  // nothing may follow
    // Two aborts must still give a single done event, as code that starts the next transfer from
    // it would otherwise run twice.
    EXPECT_EQ(http.doneCount, 1);
    EXPECT_EQ(dataAfterAbort, 0);
    EXPECT_FALSE(http.result.completed);
    EXPECT_EQ(http.result.reason, "Connection aborted on request");
}

// The first transfer is aborted from its headers event, and its done event starts the second one
// on the same client. So the client must already be idle when it calls onDone, or Start would
// throw.
TEST_F(HttpClientTest, HandlersMayAbortAndRestart) {
    http.client.onHeaders = [&](std::int64_t) { http.client.Abort(); };
    bool restarted = false;
    HttpResult second;
    http.client.onDone = [&](const HttpResult& result) {
        if (!restarted) {
            EXPECT_EQ(result.reason, "Connection aborted on request");
            restarted = true;
            // Has to be cleared before the restart, otherwise the second transfer would be aborted
            // at its headers too.
            http.client.onHeaders = nullptr;
            http.client.Start(Get("/hello"));
        } else {
            second = result;
            // Counted only for the second transfer, so that Run keeps waiting through the first
            // one's done event.
            ++http.doneCount;
        }
    };
    ASSERT_TRUE(http.Run(Get("/doc3000")));
    EXPECT_TRUE(second.completed);
    // The body is read after the event loop has returned, so it must stay with the client beyond
    // the done event.
    EXPECT_EQ(http.client.Body().ReadAll(), "Hello world");
}

TEST_F(HttpClientTest, LocationHandlerMayStartANewTransfer) {
    // Both clients share one multi handle, so a transfer is added to it while it is delivering an
    // event of another, which is then aborted in the same handler.
    Recorder follower(multi);
    http.client.onLocationChange = [&](const std::string& location) {
        HttpRequest next;
        next.url = location;
        follower.client.Start(next);
        http.client.Abort();
    };
    ASSERT_TRUE(http.Run(Get("/redirect")));
    ASSERT_TRUE(test::RunUntil([&] { return follower.doneCount > 0; }));
    EXPECT_EQ(http.result.reason, "Connection aborted on request");
    EXPECT_EQ(follower.body, "Hello world");
}

// The refusal is an exception, not a done event, and it must leave the running transfer alone: the
// first request still reaches its end.
TEST_F(HttpClientTest, StartWhileBusyIsRefused) {
    http.client.Start(Get("/hello"));
    EXPECT_THROW(http.client.Start(Get("/hello")), std::logic_error);
    ASSERT_TRUE(test::RunUntil([&] { return http.doneCount > 0; }));
}

TEST_F(HttpClientTest, RefusedConnectionIsAFailureWithReason) {
    // Binding to port 0 lets the system pick a free port, and getsockname tells which one it was.
    // The socket never listens, and closing it leaves a port that refuses connections. The number
    // is stored in network byte order, hence the ntohs.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);  // nothing listens on that port now
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    ASSERT_TRUE(http.Run(request));
    EXPECT_FALSE(http.result.completed);
    EXPECT_EQ(http.result.statusCode, 0);
    EXPECT_THAT(http.result.reason, HasSubstr("Connection refused"));
    // Without an answer there is no headers event, so code that prepares something there cannot
    // count on it having run before done.
    EXPECT_THAT(http.events, testing::ElementsAre("done"));
}

// A refused scheme is reported through the usual done event, not by an exception, so callers need
// only one path for failures.
TEST_F(HttpClientTest, OnlyWebSchemesAreFetched) {
    HttpRequest request;
    request.url = "file:///etc/passwd";
    ASSERT_TRUE(http.Run(request));
    EXPECT_FALSE(http.result.completed);
    EXPECT_EQ(http.result.received, 0);
}

TEST_F(HttpClientTest, LargeBodySpillsBesideTheTarget) {
    test::TempDir dir;
    HttpRequest request = Get("/big");
    request.spillDir = dir.path();
    std::filesystem::path spill;
    // The path of the spill file is noted during the done event, while the body still belongs to
    // the client and before it is taken away below.
    http.client.onDone = [&](const HttpResult& result) {
        http.result = result;
        spill = http.client.Body().SpillFile();
        ++http.doneCount;
    };
    ASSERT_TRUE(http.Run(request));
    EXPECT_EQ(http.result.received, static_cast<std::int64_t>(TestServer::kBigSize));
    EXPECT_EQ(spill.parent_path(), dir.path());
    // From here on the test owns the body. Reading its head first must not disturb the move, which
    // still has to deliver all 3145851 bytes.
    std::unique_ptr<SpooledBuffer> body = http.client.TakeBody();
    EXPECT_EQ(body->Head(5), Pattern(5));
    body->MoveTo(dir.path() / "big.bin");
    // The move leaves no second copy: the spill file is gone once the target exists.
    EXPECT_FALSE(std::filesystem::exists(spill));
    EXPECT_TRUE(dir.Read("big.bin") == Pattern(TestServer::kBigSize));
}

// All transfers start before the event loop runs, so they are under way together on one multi
// handle. Alternating two different documents shows whether the data of one transfer ends up in
// another.
TEST_F(HttpClientTest, FiftyClientsRunTogether) {
    std::vector<std::unique_ptr<Recorder>> clients;
    for (int i = 0; i < 50; ++i) {
        clients.push_back(std::make_unique<Recorder>(multi));
        clients.back()->client.Start(Get(i % 2 ? "/hello" : "/doc3000"));
    }
    ASSERT_TRUE(test::RunUntil([&] {
        return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->doneCount == 1; });
    }));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(clients[i]->doneCount, 1) << i << " " << clients[i]->result.reason;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(clients[i]->body, i % 2 ? "Hello world" : Pattern(3000)) << i;
}

TEST_F(HttpClientTest, ConnectionsStayOpenForTheNextRoundOfTransfers) {
    // Between two levels of a site all transfers end before the next ones start: had the connections
    // of the first round been closed, the second would open new ones.
    constexpr int kClients = 20;
    std::vector<std::unique_ptr<Recorder>> clients;
    for (int i = 0; i < kClients; ++i) clients.push_back(std::make_unique<Recorder>(multi));
    std::set<std::string> ports;
    for (int round = 1; round <= 2; ++round) {
        for (auto& c : clients) c->client.Start(Get("/port"));
        // doneCount is not reset between rounds, so it equals the number of the round once a
        // client has finished it. Waiting for all clients keeps the rounds from overlapping.
        ASSERT_TRUE(test::RunUntil([&] {
            return std::all_of(clients.begin(), clients.end(),
                               [round](const auto& c) { return c->doneCount == round; });
        }));
        for (auto& c : clients) ports.insert(c->body);
    }
    // The first round uses 20 ports at most, and fewer if a connection is already reused within
    // it. Fresh connections in the second round would push the count towards 40.
    EXPECT_LE(ports.size(), std::size_t{kClients});
}

}  // namespace
}  // namespace tramel

namespace tramel {
namespace {

// An HTTPS server whose certificate no authority signed: the client must refuse it with a clear reason.
TEST(HttpsTest, UnverifiedCertificateIsAFailureWithReason) {
    test::TempDir dir;
    QProcess openssl;
    // Makes a key without a passphrase and a certificate signed with that same key. Its name
    // matches the address, so the missing authority is what the client must object to.
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                   "-keyout", (dir.path() / "key.pem").c_str(), "-out", (dir.path() / "cert.pem").c_str()});
    ASSERT_TRUE(openssl.waitForFinished(30000) && openssl.exitCode() == 0) << "openssl is needed";
    httplib::SSLServer server((dir.path() / "cert.pem").c_str(), (dir.path() / "key.pem").c_str());
    server.Get("/",
               [](const auto&, auto& res) { res.set_content("secret page", "application/octet-stream"); });
    bool done = false;
    CurlMulti multi;
    // Declared outside the block below, so the client and its results outlive the server, which is
    // stopped before the checks.
    Recorder https(multi);
    {
        test::ServerThread running(server);
        HttpRequest request;
        request.url = "https://127.0.0.1:" + std::to_string(running.port()) + "/";
        done = https.Run(request);
    }
    ASSERT_TRUE(done);
    EXPECT_FALSE(https.result.completed);
    // Only the client's own prefix is compared; what follows is the TLS library's explanation and
    // may be worded differently.
    EXPECT_THAT(https.result.reason, StartsWith("Certificate verification failed: "));
    // The check of the certificate comes before the request, so not a byte of the page may reach
    // the caller.
    EXPECT_EQ(https.body, "");
}

}  // namespace
}  // namespace tramel
