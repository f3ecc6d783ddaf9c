// The run's given-up transfers: their addresses without logins, their reasons as logged, retry all.
#include <set>

#include "SchedulerTestFixture.h"

namespace tramel::test {
namespace {

// Each /late path answers 404 once and delivers its file afterwards, so one test can see a
// transfer given up and then succeed.
class SchedulerGivenUpTest : public SchedulerTest {
protected:
    void SetUp() override {
        // Missing the first time it is asked for, there the second time.
        server.Get(R"(/late(\d)\.bin)", [this](const httplib::Request& req, httplib::Response& res) {
            // The hit is recorded before it is read, so the first request already sees a count of
            // 1.
            Hit(req.path);
            if (Hits(req.path) == 1) {
                res.status = 404;
                return;
            }
            res.set_content("data", "application/octet-stream");
        });
        server.Get("/here.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("data", "application/octet-stream");
        });
        SchedulerTest::SetUp();
        // Without automatic retries, a second request for a /late path can only come from
        // RetryGivenUp().
        config.TryAgain = 0;
    }
    // Puts a login and a bar before the address, in the same entry format that the other tests
    // use.
    std::string EntryWithLogin(const std::string& path) {
        return "\"anna:secret|" + Url(path) + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;0;0";
    }
};

TEST_F(SchedulerGivenUpTest, TheGivenUpAreListedWithTheirReasonsAndRetriedAll) {
    Queue(EntryWithLogin("/late1.bin"));
    Queue(Entry("/here.bin"));
    Queue(Entry("/late2.bin"));
    Scheduler& scheduler = Start();
    scheduler.loadlist();
    ASSERT_TRUE(RunToEnd());
    const auto& failures = scheduler.Failures().All();
    // An assertion that stops the test, because failures[0] and failures[1] are indexed below.
    ASSERT_EQ(failures.size(), 2u);
    // The two run at once, so either may be given up first.
    std::multiset<std::string> addresses;
    // A multiset keeps duplicates, so a transfer listed twice would fail the comparison.
    for (const GivenUpTransfer& failure : failures) addresses.insert(failure.address);
    EXPECT_EQ(addresses, (std::multiset<std::string>{Url("/late1.bin"), Url("/late2.bin")}));
    for (const GivenUpTransfer& failure : failures) {
        EXPECT_NE(failure.reason.find("404"), std::string::npos) << failure.reason;
        EXPECT_NE(tmp.Read("diagnostics.log").find(failure.reason), std::string::npos) << failure.reason;
        EXPECT_EQ(failure.reason.find("secret"), std::string::npos) << failure.reason;
    }
    // One address a line in the order of the list, with a line end after the last one too.
    EXPECT_EQ(scheduler.Failures().Addresses(), failures[0].address + "\n" + failures[1].address + "\n");
    EXPECT_EQ(lists.FinishedCount(), 1);

    scheduler.RetryGivenUp();
    EXPECT_EQ(scheduler.Failures().Count(), 0);
    // The retry is a run of its own: the wait is for the second run end.
    ASSERT_TRUE(RunToEnd(2));
    EXPECT_EQ(lists.FinishedCount(), 3);
    // Still three: a retried entry is not counted as new work, although five transfers were
    // started.
    EXPECT_EQ(lists.WorkCount(), 3);
    EXPECT_EQ(Hits("/late1.bin"), 2);
    EXPECT_EQ(scheduler.Failures().Count(), 0);
}

TEST_F(SchedulerGivenUpTest, ANewRunStartsANewList) {
    Queue(Entry("/late1.bin"));
    Scheduler& scheduler = Start();
    scheduler.loadlist();
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(scheduler.Failures().Count(), 1);
    Queue(Entry("/here.bin"));
    scheduler.loadlist();
    // Checked before the event loop runs again, so it is loadlist() itself that empties the list.
    EXPECT_EQ(scheduler.Failures().Count(), 0);
    ASSERT_TRUE(RunToEnd(2));
}

}  // namespace
}  // namespace tramel::test
