// How the scheduler carries out what a transfer reports through its outcome, with a scripted transfer
// in place of the network.
#include <QTimer>

#include "SchedulerTestFixture.h"

namespace tramel::test {
namespace {

// Ends every request from the event loop with `outcome`, and notes whether it is started again while
// its own done event is still running.
struct ScriptedEnd : SlotTransfer {
    TransferEvents events;
    TransferOutcome outcome;
    int starts = 0;
    bool inDone = false;
    bool startedInsideDone = false;
    bool endsByItself = true;  // else only when aborted
    bool saving = false;       // its document is complete and on its way to the disk
    void Start(TDownload&) override {
        ++starts;
        startedInsideDone = startedInsideDone || inDone;
        if (endsByItself) end();
    }
    void Abort() override { end(); }
    bool AbortToDefer() override {
        if (saving) return false;
        Abort();
        return true;
    }
    void end() {
        QTimer::singleShot(0, [this] {
            inDone = true;
            events.done(outcome);
            inDone = false;
        });
    }
};

class SchedulerOutcomeTest : public SchedulerTest {
protected:
    ScriptedEnd& Scripted(bool endsByItself, const TransferOutcome& outcome) {
        Start().SetTransferFactory(Protocol::Http, [=, this](TransferEvents events) {
            auto transfer = std::make_unique<ScriptedEnd>();
            transfer->events = std::move(events);
            transfer->endsByItself = endsByItself;
            transfer->outcome = outcome;
            scripted = transfer.get();
            return transfer;
        });
        Queue(Entry("/doc.bin"));
        scheduler->loadlist();
        return *scripted;
    }
    ScriptedEnd* scripted = nullptr;
};

TEST_F(SchedulerOutcomeTest, ARestartStartsOnlyAfterTheDoneEventOfTheTransferItReplaces) {
    TransferOutcome aborted;
    aborted.failed = true;
    aborted.reason = "aborted";
    config.TryAgain = 0;
    ScriptedEnd& transfer = Scripted(false, aborted);
    scheduler->RetrySlot(1);  // the slot is free again when its transfer ends: the restart takes it
    ASSERT_TRUE(RunUntil([&] { return transfer.starts == 2; }, 5000));
    EXPECT_FALSE(transfer.startedInsideDone);
    EXPECT_EQ(view.started, (std::vector<int>{1, 1}));
    EXPECT_EQ(view.runsEnded, 0);  // the restart is running: the run goes on
    EXPECT_EQ(scheduler->ConnectionsInUse(), 1);
}

// Closing with "&save" leaves a document that is complete and being saved to finish: put off, it would
// be fetched again next time, into a numbered copy beside itself.
TEST_F(SchedulerOutcomeTest, PuttingWorkOffLeavesADocumentBeingSavedToFinish) {
    TransferOutcome whole;
    whole.size = whole.length = 100;
    ScriptedEnd& transfer = Scripted(false, whole);
    transfer.saving = true;
    lists.hold = true;
    scheduler->AbortAllToDefer();
    EXPECT_TRUE(lists.todolist.empty());
    transfer.end();  // saved
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(lists.FinishedCount(), 1);
    EXPECT_TRUE(lists.todolist.empty());
}

TEST_F(SchedulerOutcomeTest, FinishedWithoutSavingIsDecidedByTheTransferAndAppliedByTheScheduler) {
    struct Case {
        const char* name;
        bool userRetry;  // pressed before the transfer ended
        StatePicture picture;
        int finished;
        int starts;
    } cases[] = {
        {"counted as finished, nothing new", false, StatePicture::NoNewData, 1, 1},
        {"the user's retry comes first", true, StatePicture::Retried, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t pictures = view.allPictures.size();
        const int finished = lists.FinishedCount();
        TransferOutcome skipped;
        skipped.length = 100;
        skipped.finishedUnsaved = true;
        ScriptedEnd& transfer = Scripted(!c.userRetry, skipped);
        if (c.userRetry) scheduler->RetrySlot(1);
        ASSERT_TRUE(RunUntil([&] { return view.allPictures.size() > pictures; }, 5000));
        ASSERT_TRUE(RunUntil([&] { return transfer.starts == c.starts; }, 5000));
        EXPECT_EQ(view.allPictures[pictures], c.picture);
        EXPECT_EQ(lists.FinishedCount() - finished, c.finished);
        scheduler.reset();
    }
}

}  // namespace
}  // namespace tramel::test
