// Pausing the whole run: what runs finishes, nothing new starts, and the run goes on when resumed.
#include <QCoreApplication>

#include "SchedulerTestFixture.h"

namespace tramel::test {
namespace {

class SchedulerPauseTest : public SchedulerTest {
protected:
    void SetUp() override {
        server.Get(R"(/file(\d)\.bin)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("data", "application/octet-stream");
        });
        SchedulerTest::SetUp();
        config.Connections = 2;
    }
    // The zero-time timers that start the next transfers after one has ended.
    static void LetTimersRun() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

TEST_F(SchedulerPauseTest, RunningTransfersFinishAndNothingNewStartsUntilResumed) {
    for (int i = 1; i <= 5; ++i) Queue(Entry("/file" + std::to_string(i) + ".bin"));
    Scheduler& scheduler = Start();
    scheduler.loadlist();
    ASSERT_EQ(view.started.size(), 2u);
    scheduler.SetPaused(true);
    EXPECT_EQ(view.status, "0/5 paused");
    ASSERT_TRUE(RunUntil([&] { return view.freed == 2; }));
    LetTimersRun();
    scheduler.loadlist();  // as an import does after queueing its start page
    EXPECT_EQ(view.started.size(), 2u);
    EXPECT_EQ(scheduler.ConnectionsInUse(), 0);
    EXPECT_EQ(lists.liste.size(), 3u);
    EXPECT_EQ(view.runsEnded, 0) << "a paused run with work waiting has not ended";
    EXPECT_EQ(view.status, "2/5 paused");

    scheduler.SetPaused(false);
    EXPECT_EQ(view.status, "2/5");
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(lists.FinishedCount(), 5);
    EXPECT_EQ(view.runsEnded, 1);
}

TEST_F(SchedulerPauseTest, APausedRunWithNothingLeftEndsAsUsual) {
    Queue(Entry("/file1.bin"));
    Scheduler& scheduler = Start();
    scheduler.loadlist();
    scheduler.SetPaused(true);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(lists.FinishedCount(), 1);
    EXPECT_EQ(view.status, "1/1 paused");
}

TEST_F(SchedulerPauseTest, TheTitleSaysPausedInTheUsersLanguage) {
    Scheduler& scheduler = Start();
    scheduler.SetLanguage('g');
    scheduler.SetPaused(true);
    EXPECT_EQ(view.title, "0/0 angehalten - site.trc - Tramel");
}

}  // namespace
}  // namespace tramel::test
