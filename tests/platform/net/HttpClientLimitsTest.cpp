// Hostile and faulty servers: every request ends, and only an answer that arrived whole is complete.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>

#include "platform/net/CurlMulti.h"
#include "platform/net/HttpClient.h"
#include "support/CompressedBodies.h"
#include "support/EventLoop.h"
#include "support/ScriptedServer.h"

namespace tramel {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using Server = test::ScriptedServer;

// Each field brings its own line end; only the blank line that closes the head is added here, so a
// body can be appended directly.
std::string Head(const std::string& fields) {
    return "HTTP/1.1 200 OK\r\n" + fields + "\r\n";
}

// `bytes` compressed as a "deflate" content coding (a zlib stream).
std::string Deflated(const std::string& bytes) {
    QByteArray packed = qCompress(QByteArray::fromStdString(bytes), 9);
    return packed.sliced(4).toStdString();  // qCompress puts the length first
}

// Limits short enough for a test: a second of silence or of dripping ends a request.
TransferLimits ShortLimits() {
    // lowSpeedBytes and lowSpeedTime work as a pair: a transfer that stays under 100 bytes a
    // second for one second is given up. Limits not set here keep their defaults.
    TransferLimits limits;
    limits.connectTimeout = 1s;
    limits.lowSpeedBytes = 100;
    limits.lowSpeedTime = 1s;
    return limits;
}

struct Outcome {
    HttpResult result;
    std::string body;
    qint64 ms = 0;
};

// Runs one request to its end; fails the test when no done event comes within ten seconds.
Outcome Fetch(const std::string& url, TransferLimits limits) {
    CurlMulti multi;
    HttpClient client(multi);
    Outcome outcome;
    bool done = false;
    // The body is copied out inside the callback, because the client lives only as long as this
    // call. Client and CurlMulti are new for each call, so no connection is left over from an
    // earlier server.
    client.onDone = [&](const HttpResult& result) {
        outcome.result = result;
        outcome.body = client.Body().ReadAll();
        done = true;
    };
    HttpRequest request;
    request.url = url;
    request.limits = limits;
    // Started just before the request, so that setting up the client does not count towards the
    // bounds the tests put on ms.
    QElapsedTimer clock;
    clock.start();
    client.Start(request);
    EXPECT_TRUE(test::RunUntil([&] { return done; }, 10000)) << url;
    outcome.ms = clock.elapsed();
    return outcome;
}

// In each row the connection is made, so the low speed rule has to end the request and not the
// connect timeout; the text "too slow" tells the two apart. The bound of five seconds leaves room
// for a busy machine and stays below the ten seconds Fetch waits.
TEST(HttpClientLimits, AStalledServerEndsTheRequest) {
    struct Case {
        const char* name;
        Server::Script script;
    } cases[] = {
        {"accepts and never answers", {Server::Stall()}},
        {"answers and never sends the body",
         {Server::Read(), Server::Send(Head("Content-Length: 100\r\n")), Server::Stall()}},
        {"drips the head", {Server::Read(), Server::Drip(Head("Content-Length: 2\r\n") + "ok", 200ms)}},
        {"drips the body",
         {Server::Read(), Server::Send(Head("Content-Length: 100\r\n")),
          Server::Drip(std::string(100, 'd'), 200ms)}},
    };
    for (const Case& c : cases) {
        Server server(c.script);
        Outcome outcome = Fetch(server.Url("/stall"), ShortLimits());
        EXPECT_FALSE(outcome.result.completed) << c.name;
        EXPECT_THAT(outcome.result.reason, HasSubstr("too slow")) << c.name;
        EXPECT_LT(outcome.ms, 5000) << c.name;
    }
}

TEST(HttpClientLimits, AConnectionThatIsNeverMadeTimesOut) {
    test::UnansweredPort port;
    TransferLimits limits = ShortLimits();
    limits.lowSpeedTime = 60s;  // only the connect timeout may end it
    Outcome outcome = Fetch("http://127.0.0.1:" + std::to_string(port.port()) + "/", limits);
    EXPECT_FALSE(outcome.result.completed);
    // No head was ever read, so there is no status to report; 0 tells this from an answer with an
    // error status.
    EXPECT_EQ(outcome.result.statusCode, 0);
    EXPECT_THAT(outcome.result.reason, HasSubstr("Timeout was reached"));
    EXPECT_LT(outcome.ms, 5000);
}

// What the length rule alone would take for a whole document is a failure when libcurl says so.
TEST(HttpClientLimits, AnAnswerThatDidNotArriveWholeIsAFailure) {
    // The rows break off or spoil the answer at different layers: 50 of 100 announced bytes, a
    // chunked body without its closing chunk of size 0, a chunk size "zz" that is no hexadecimal
    // number, and 20 letters that are no zlib stream. The last one announces 30 bytes and sends
    // 30, so the length is right and only the end of the gzip stream is lacking.
    struct Case {
        const char* name;
        std::string answer;
        // A part of the failure text. Several of these are libcurl's own words, so another wording
        // there can fail a row although the request was rightly refused.
        const char* reason;
    } cases[] = {
        {"body cut before its announced length", Head("Content-Length: 100\r\n") + std::string(50, 'c'),
         "transfer closed"},
        {"chunked body cut before its last chunk", Head("Transfer-Encoding: chunked\r\n") + "5\r\nhello\r\n",
         "transfer closed"},
        {"broken chunk size", Head("Transfer-Encoding: chunked\r\n") + "5\r\nhello\r\nzz\r\n", "chunk"},
        {"compressed body that does not decode",
         Head("Content-Encoding: deflate\r\nContent-Length: 20\r\n") + std::string(20, 'g'), "unencoding"},
        // libcurl itself would take this for the whole document.
        {"gzip body cut inside its stream, its length as sent",
         Head("Content-Encoding: gzip\r\nContent-Length: 30\r\n") +
             std::string(reinterpret_cast<const char*>(kGzipped), 30),
         "stream is cut short"},
    };
    for (const Case& c : cases) {
        // The script reads the request before it answers and has nothing after the one Send, so
        // the client gets no more bytes than the row holds.
        Server server({Server::Read(), Server::Send(c.answer)});
        Outcome outcome = Fetch(server.Url("/broken"), ShortLimits());
        EXPECT_FALSE(outcome.result.completed) << c.name;
        EXPECT_THAT(outcome.result.reason, HasSubstr(c.reason)) << c.name;
    }
}

TEST(HttpClientLimits, AnAnswerOverTheByteLimitIsRefused) {
    TransferLimits limits = ShortLimits();
    // 1 << 20 is 1048576, the number the expected message below spells out.
    limits.maxBytes = 1 << 20;
    const std::string bomb = Deflated(std::string(16 << 20, '\0'));  // 16 MB in some 16 kB
    // The packed body must itself fit the limit. Otherwise its announced length would already be
    // refused, and the row would no longer test what happens while unpacking.
    ASSERT_LT(bomb.size(), 1u << 20);
    struct Case {
        const char* name;
        std::string answer;
        // The bound on the bytes counted as received. An announced length of 2000000 is refused
        // from the head alone, hence 0. The other two are noticed only while the body comes in, so
        // up to the limit may have been counted, but not the 2 MB (0x200000) chunk or the unpacked
        // 16 MB.
        int64_t mostReceived;
    } cases[] = {
        {"announced over the limit", Head("Content-Length: 2000000\r\n") + std::string(1000, 'a'), 0},
        {"compressed body that unpacks past the limit",
         Head("Content-Encoding: deflate\r\nContent-Length: " + std::to_string(bomb.size()) + "\r\n") + bomb,
         1 << 20},
        {"unannounced body past the limit",
         Head("Transfer-Encoding: chunked\r\n") + "200000\r\n" + std::string(0x200000, 'u') + "\r\n0\r\n\r\n",
         1 << 20},
    };
    for (const Case& c : cases) {
        Server server({Server::Read(), Server::Send(c.answer)});
        Outcome outcome = Fetch(server.Url("/large"), limits);
        EXPECT_FALSE(outcome.result.completed) << c.name;
        EXPECT_EQ(outcome.result.reason, "The document is larger than the limit of 1048576 bytes") << c.name;
        EXPECT_TRUE(outcome.result.tooLarge) << c.name;
        EXPECT_LE(outcome.result.received, c.mostReceived) << c.name;
    }
}

// The limit is inclusive: 1000 bytes pass a limit of 1000.
TEST(HttpClientLimits, AnAnswerUpToTheLimitArrives) {
    TransferLimits limits = ShortLimits();
    limits.maxBytes = 1000;
    Server server({Server::Read(), Server::Send(Head("Content-Length: 1000\r\n") + std::string(1000, 'k'))});
    Outcome outcome = Fetch(server.Url("/fits"), limits);
    EXPECT_TRUE(outcome.result.completed) << outcome.result.reason;
    EXPECT_EQ(outcome.body, std::string(1000, 'k'));
}

TEST(HttpClientLimits, RetryAfterIsReadAsSecondsOrADate) {
    const std::time_t now = 784111777;  // Sun, 06 Nov 1994 08:49:37 GMT
    struct Case {
        const char* value;
        // No value means that the header could not be used, which is not the same as 0, a wait
        // that is already over.
        std::optional<int64_t> seconds;
    } cases[] = {
        {"120", 120},
        {"0", 0},
        {"Sun, 06 Nov 1994 08:51:37 GMT", 120},
        {"Sunday, 06-Nov-94 08:50:37 GMT", 60},
        {"Sun, 06 Nov 1994 08:00:00 GMT", 0},  // already past
        {"99999999999", 366 * 24 * 3600},
        {"-5", std::nullopt},
        {"soon", std::nullopt},
        {"", std::nullopt},
    };
    // The current time is passed in, so the dates give fixed results: 08:51:37 is 120 seconds
    // after 08:49:37, and the older form with a two-digit year gives 60. A time already past gives
    // 0 and not a negative wait, and a huge number is cut to 366 days, 31622400 seconds.
    for (const Case& c : cases) EXPECT_EQ(RetryAfterSeconds(c.value, now), c.seconds) << c.value;
}

}  // namespace
}  // namespace tramel
