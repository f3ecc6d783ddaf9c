// The run's bandwidth limit on real transfers from 127.0.0.1: one budget for all of them, changed while
// they run. Only lower bounds on the time are checked: a slow machine may take longer, never less.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QElapsedTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/net/CurlMulti.h"
#include "platform/net/HttpClient.h"
#include "support/EventLoop.h"
#include "support/NoiseBytes.h"
#include "support/ServerThread.h"

namespace tramel {
namespace {

constexpr std::int64_t kKB = 1024;
const std::string kBody = NoiseBytes(2 << 20);  // 2 MB

class BandwidthLimitTest : public ::testing::Test {
protected:
    BandwidthLimitTest() {
        test::EnsureApplication();
        server.new_task_queue = [] { return new httplib::ThreadPool(8); };
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBody, "application/octet-stream");
        });
        server.Get("/half", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBody.substr(0, kBody.size() / 2), "application/octet-stream");
        });
        // The first megabyte at once, the second once the test lets it go.
        server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kBody.size(), "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         const size_t half = kBody.size() / 2;
                                         if (offset >= half) {
                                             std::unique_lock lock(mutex);
                                             released.wait(lock, [this] { return release.load(); });
                                         }
                                         const size_t end = offset < half ? half : kBody.size();
                                         return sink.write(kBody.data() + offset, end - offset);
                                     });
        });
        running.emplace(server);
        multi.SetReceiveLimit([this] { return limit.load(); });
    }
    ~BandwidthLimitTest() override {
        Release();
        clients.clear();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running->port()) + path;
    }
    // Starts a request for `path`; its result lands in `results` at the same index.
    void Start(const std::string& path) {
        clients.push_back(std::make_unique<HttpClient>(multi));
        results.emplace_back();
        HttpClient& client = *clients.back();
        const size_t index = results.size() - 1;
        client.onDone = [this, index](const HttpResult& result) { results[index] = result; };
        HttpRequest request;
        request.url = Url(path);
        client.Start(request);
    }
    bool AllDone() const {
        for (const std::optional<HttpResult>& result : results)
            if (!result) return false;
        return true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
    }

    std::mutex mutex;
    std::condition_variable released;
    std::atomic<bool> release{false};
    httplib::Server server;
    std::optional<test::ServerThread> running;
    // Gone before the server, which would otherwise wait for the kept-alive connections to time out.
    std::atomic<std::int64_t> limit{0};
    CurlMulti multi;
    std::vector<std::unique_ptr<HttpClient>> clients;
    std::vector<std::optional<HttpResult>> results;
};

TEST_F(BandwidthLimitTest, ABigBodyComesNoFasterThanTheLimit) {
    limit = 500 * kKB;
    QElapsedTimer clock;
    clock.start();
    Start("/big");
    ASSERT_TRUE(test::RunUntil([this] { return AllDone(); }, 60000));
    EXPECT_GE(clock.elapsed(), 3500);  // 2 MB at 500 kB/s: four seconds
    ASSERT_TRUE(results[0]->completed) << results[0]->reason;
    EXPECT_EQ(clients[0]->Body().ReadAll(), kBody);
}

TEST_F(BandwidthLimitTest, ConcurrentTransfersShareTheLimit) {
    limit = 500 * kKB;
    QElapsedTimer clock;
    clock.start();
    Start("/half");
    Start("/half");
    ASSERT_TRUE(test::RunUntil([this] { return AllDone(); }, 60000));
    EXPECT_GE(clock.elapsed(), 3500);  // 1 MB each, 2 MB in all at 500 kB/s
    for (size_t i = 0; i < results.size(); ++i) {
        ASSERT_TRUE(results[i]->completed) << results[i]->reason;
        EXPECT_EQ(clients[i]->Body().ReadAll(), kBody.substr(0, kBody.size() / 2));
    }
}

// Unlimited, the first megabyte arrives; the limit set then holds for the rest of the same transfer.
TEST_F(BandwidthLimitTest, ALimitSetDuringATransferHoldsForItsRest) {
    Start("/held");
    ASSERT_TRUE(test::RunUntil([this] { return clients[0]->Received() >= std::int64_t(kBody.size() / 2); }));
    limit = 250 * kKB;
    QElapsedTimer clock;
    clock.start();
    Release();
    ASSERT_TRUE(test::RunUntil([this] { return AllDone(); }, 60000));
    EXPECT_GE(clock.elapsed(), 3500);  // 1 MB at 250 kB/s: four seconds
    ASSERT_TRUE(results[0]->completed) << results[0]->reason;
    EXPECT_EQ(clients[0]->Body().ReadAll(), kBody);
}

// Without a limit the same body comes whole, and a limit lifted during a transfer lets it finish.
TEST_F(BandwidthLimitTest, NoLimitAndALiftedLimitLetTheBodyThrough) {
    Start("/big");
    ASSERT_TRUE(test::RunUntil([this] { return AllDone(); }, 60000));
    limit = 10 * kKB;
    Start("/big");
    ASSERT_TRUE(test::RunUntil([this] { return clients[1]->Received() > 0; }));
    limit = 0;
    ASSERT_TRUE(test::RunUntil([this] { return AllDone(); }, 30000));
    for (size_t i = 0; i < results.size(); ++i) {
        ASSERT_TRUE(results[i]->completed) << results[i]->reason;
        EXPECT_EQ(clients[i]->Body().ReadAll(), kBody);
    }
}

}  // namespace
}  // namespace tramel
