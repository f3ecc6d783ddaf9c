/*
 * Runs short downloads from a local server to their end and checks what the scheduler does then:
 * the report, the beep, the clean-up and the automatic closing, and also how a lowered connection
 * limit takes hold. Options a test changes are set before Start(); then entries are queued,
 * loadlist() starts them and the test waits in the event loop. One scheduler can serve several
 * runs in a test, so the counters in runEnd add up over them.
 */
#include "SchedulerTestFixture.h"

namespace tramel::test {
namespace {

class SchedulerRunEndTest : public SchedulerTest {
protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        server.Get(R"(/f(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // "/f9N" answers after N * 200 ms.
            std::string n = req.matches[1].str();
            if (n.size() == 2 && n[0] == '9')
                std::this_thread::sleep_for(std::chrono::milliseconds(200 * (n[1] - '0')));
            res.set_content("f", "text/plain");
        });
    }
    // `runs` counts the ended runs since Start(), not those of this call: the second call in a
    // test passes 2.
    void RunOne(const std::string& path, int runs) {
        Queue(Entry(path));
        scheduler->loadlist();
        ASSERT_TRUE(RunToEnd(runs));
    }
};

TEST_F(SchedulerRunEndTest, TheReportOpensAfterTheFirstRunOnlyUnlessThePermanentLinksAskAgain) {
    Start();
    RunOne("/f1", 1);
    RunOne("/f2", 2);
    EXPECT_EQ(runEnd.reports, 1);
    EXPECT_EQ(runEnd.beeps, 2);  // each run that started a transfer signals its end
    EXPECT_EQ(runEnd.cleanUps, 2);
    scheduler->ClearReportShown();
    RunOne("/f3", 3);
    EXPECT_EQ(runEnd.reports, 2);
}

TEST_F(SchedulerRunEndTest, AutocloseClosesASecondAfterTheRunWhenNothingRuns) {
    runEnd.autoClose = true;
    config.ShowReport = false;
    config.FinishedBeep = false;
    Start();
    RunOne("/f1", 1);
    EXPECT_EQ(runEnd.closes, 0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(RunUntil([&] { return runEnd.closes > 0; }, 5000));
    EXPECT_EQ(runEnd.closes, 1);
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_EQ(runEnd.beeps, 0);
    EXPECT_EQ(runEnd.reports, 0);
}

TEST_F(SchedulerRunEndTest, LoweringTheLimitStopsNothingAndStartsNoneInTheirPlace) {
    config.Connections = 3;
    Start();
    for (const char* path : {"/f91", "/f92", "/f93", "/f4", "/f5"}) Queue(Entry(path));
    scheduler->loadlist();
    EXPECT_EQ(scheduler->ConnectionsInUse(), 3);
    scheduler->ConnectionsSpinEditChange(1);
    // The three running end normally; none starts in place of the first two while the third runs.
    ASSERT_TRUE(RunUntil([&] { return lists.FinishedCount() >= 2; }, 5000));
    EXPECT_EQ(view.started.size(), 3u);
    EXPECT_EQ(scheduler->ConnectionsInUse(), 1);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(lists.FinishedCount(), 5);
    // /f93 holds slot 3 for 600 ms, so /f4 has to wait for it after /f91 and /f92 end; /f4 and /f5
    // then follow one another in slot 1.
    EXPECT_EQ(view.started, (std::vector<int>{1, 2, 3, 1, 1}));
}

}  // namespace
}  // namespace tramel::test
