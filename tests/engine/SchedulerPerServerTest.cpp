#include <condition_variable>

#include "SchedulerTestFixture.h"

namespace tramel::test {
namespace {

using namespace std::chrono_literals;

// The requests a server is answering at once. Each request is held until one more than allowed is in,
// or for a short while when none comes, so that every connection the scheduler opens is seen at once.
struct Concurrency {
    std::mutex mutex;
    std::condition_variable changed;
    int now = 0, most = 0;
    int holdUntil = 2;

    void Serve(httplib::Response& res) {
        std::unique_lock lock(mutex);
        ++now;
        most = std::max(most, now);
        changed.notify_all();
        changed.wait_for(lock, 300ms, [&] { return now >= holdUntil; });
        --now;
        res.set_content("data", "application/octet-stream");
    }
};

class SchedulerPerServerTest : public SchedulerTest {
protected:
    ~SchedulerPerServerTest() override {
        scheduler.reset();
        multi.reset();  // before the second server goes, which would wait for its kept-alive connections
    }
    void SetUp() override {
        SchedulerTest::SetUp();
        server.Get(R"(/f\d+)", [this](const httplib::Request&, httplib::Response& res) { first.Serve(res); });
        other.new_task_queue = [] { return new httplib::ThreadPool(64); };
        other.Get(R"(/f\d+)", [this](const httplib::Request&, httplib::Response& res) { second.Serve(res); });
        otherRunning.emplace(other);
    }
    std::string OtherEntry(int n) {
        return "\"http://127.0.0.1:" + std::to_string(otherRunning->port()) + "/f" + std::to_string(n) +
               "\";;;\"" + tmp.dir() + "other/\";0;1;0;;0;0";
    }

    Concurrency first, second;
    httplib::Server other;
    std::optional<ServerThread> otherRunning;
};

TEST_F(SchedulerPerServerTest, EachServerGetsAtMostItsConnectionsAndTheOthersGoFirst) {
    config.Connections = 10;
    config.PerServer = 2;
    first.holdUntil = second.holdUntil = 3;
    // All of the first server's entries come first: the second server's start while those wait.
    for (int n = 0; n < 8; ++n) Queue(Entry("/f" + std::to_string(n)));
    for (int n = 0; n < 8; ++n) Queue(OtherEntry(n));
    Start().loadlist();
    EXPECT_EQ(scheduler->ConnectionsInUse(), 4);
    ASSERT_TRUE(RunToEnd(1, 30000));
    EXPECT_LE(first.most, 2);
    EXPECT_LE(second.most, 2);
    EXPECT_EQ(tmp.Read("diagnostics.log"), "");
    EXPECT_EQ(lists.FinishedCount(), 16);
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(tmp.Read("site/f" + std::to_string(n)), "data");
        EXPECT_EQ(tmp.Read("other/f" + std::to_string(n)), "data");
    }
}

TEST_F(SchedulerPerServerTest, TheDefaultAllowsEightToOneServer) {
    config.Connections = 20;
    first.holdUntil = 9;
    for (int n = 0; n < 12; ++n) Queue(Entry("/f" + std::to_string(n)));
    Start().loadlist();
    EXPECT_EQ(scheduler->ConnectionsInUse(), 8);
    ASSERT_TRUE(RunToEnd(1, 30000));
    EXPECT_LE(first.most, 8);
    EXPECT_EQ(lists.FinishedCount(), 12);
}

// Closing with "&save" keeps the entries that waited for their server, not only the running ones.
TEST_F(SchedulerPerServerTest, WaitingEntriesAreDeferredWhenTheRunIsPutDown) {
    config.Connections = 5;
    config.PerServer = 1;
    for (int n = 0; n < 6; ++n) Queue(Entry("/f" + std::to_string(n)));
    Start().loadlist();
    EXPECT_EQ(scheduler->ConnectionsInUse(), 1);
    EXPECT_TRUE(lists.liste.empty());
    scheduler->AbortAllToDefer();
    ASSERT_TRUE(RunToEnd(1, 30000));
    EXPECT_EQ(lists.todolist.size() + lists.FinishedCount(), 6u);
    EXPECT_GE(lists.todolist.size(), 5u);
    EXPECT_EQ(lists.WorkCount(), lists.FinishedCount());
}

// After a transfer its server's connection rests up to "RandomPause" before the next request to it, while
// the other servers' entries go on; the wait chosen here is far longer than the test.
TEST_F(SchedulerPerServerTest, AServerRestsAfterATransferWhileOthersGoOn) {
    config.Connections = 5;
    config.PerServer = 1;
    config.RandomPause = 100000000;
    first.holdUntil = second.holdUntil = 1;
    Queue(Entry("/f0"));
    Queue(Entry("/f1"));
    Queue(OtherEntry(0));
    Queue(OtherEntry(1));
    Start().loadlist();
    ASSERT_TRUE(RunUntil([&] { return lists.FinishedCount() == 2; }, 10000));
    EXPECT_EQ(tmp.Read("site/f0"), "data");
    EXPECT_EQ(tmp.Read("other/f0"), "data");
    EXPECT_EQ(view.runsEnded, 0);  // two entries still wait for their servers
    EXPECT_EQ(scheduler->ConnectionsInUse(), 0);
    scheduler->AbortAllToDefer();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(lists.todolist.size(), 2u);
    EXPECT_EQ(lists.FinishedCount(), 2);
}

}  // namespace
}  // namespace tramel::test
