#include "engine/RunSummary.h"

#include <gtest/gtest.h>

#include "engine/LinkEntry.h"
#include "engine/RunFiguresText.h"
#include "engine/WorkLists.h"

namespace tramel {
namespace {

class RunSummaryTest : public testing::Test {
protected:
    void Queue(int files) {
        for (int i = 0; i < files; ++i) lists.Queue(ParseLinkEntry("http://h/" + std::to_string(i)));
    }

    WorkLists lists;
    std::int64_t now = 10000;
    RunSummary summary{lists, [this] { return now; }};
};

TEST_F(RunSummaryTest, BytesOfEndedTransfersStayCounted) {
    Queue(4);
    summary.Started(1);
    summary.Started(2);
    summary.Received(1, 300);
    summary.Received(2, 700);
    summary.Freed(1);
    summary.Started(1);
    summary.Received(1, 50);
    const RunFigures figures = summary.Figures();
    EXPECT_EQ(figures.bytes, 1050);
    EXPECT_EQ(figures.connections, 2);
    EXPECT_EQ(figures.filesInRun, 4);
    EXPECT_EQ(figures.filesDone, 0);
}

TEST_F(RunSummaryTest, TheRateFollowsTheLastSecondsNotTheWholeRun) {
    Queue(1);
    summary.Started(1);
    // Ten seconds at 100 kB/s, then five seconds at 10 kB/s.
    std::int64_t bytes = 0;
    for (int i = 0; i < 40; ++i) {
        now += 250;
        summary.Received(1, bytes += 25000);
    }
    EXPECT_EQ(summary.Figures().bytesPerSecond, 100000);
    for (int i = 0; i < 20; ++i) {
        now += 250;
        summary.Received(1, bytes += 2500);
    }
    EXPECT_EQ(summary.Figures().bytesPerSecond, 10000);
    // Nothing more arrives: five seconds later the rate is nothing, the bytes stay.
    for (int i = 0; i < 20; ++i) {
        now += 250;
        summary.Touch();
    }
    EXPECT_EQ(summary.Figures().bytesPerSecond, 0);
    EXPECT_EQ(summary.Figures().bytes, bytes);
}

TEST_F(RunSummaryTest, TheTimeLeftIsTheRemainingFilesAtThePaceSoFar) {
    struct Case {
        int done, inRun;
        std::int64_t elapsedMs, secondsLeft;
    };
    for (const Case& c :
         {Case{0, 10, 5000, -1}, Case{1, 10, 5000, 45}, Case{5, 10, 60000, 60}, Case{10, 10, 60000, 0}}) {
        WorkLists run;
        std::int64_t clock = 0;
        RunSummary pace(run, [&clock] { return clock; });
        for (int i = 0; i < c.inRun; ++i) run.Queue(ParseLinkEntry("http://h/" + std::to_string(i)));
        pace.Started(1);
        for (int i = 0; i < c.done; ++i) run.Finish();
        clock = c.elapsedMs;
        pace.Touch();
        EXPECT_EQ(pace.Figures().secondsLeft, c.secondsLeft) << c.done << "/" << c.inRun;
    }
}

// The work lists count for the whole session; each run is counted from the end of the one before:
// a new import, and given-up files queued again after the end, make the next run.
TEST_F(RunSummaryTest, EachRunCountsItsOwnFilesAndBytes) {
    Queue(3);
    summary.Started(1);
    summary.Received(1, 900);
    summary.Freed(1);
    lists.Finish();
    lists.Finish();  // the third is given up: it stays in the run, unfinished
    summary.Ended();
    RunFigures ended = summary.Figures();
    EXPECT_EQ(ended.filesDone, 2);
    EXPECT_EQ(ended.filesInRun, 3);
    EXPECT_EQ(ended.bytes, 900);
    // The given-up file will not come: no time is left to wait.
    EXPECT_EQ(ended.secondsLeft, -1);

    // Until the next run's work arrives, the ended run's figures stay.
    now += 60000;
    summary.Touch();
    EXPECT_EQ(summary.Figures().filesDone, 2);
    EXPECT_EQ(summary.Figures().filesInRun, 3);

    // The given-up file is queued again together with a new import's two files.
    summary.Requeued(1);
    Queue(2);
    summary.Touch();
    RunFigures next = summary.Figures();
    EXPECT_EQ(next.filesDone, 0);
    EXPECT_EQ(next.filesInRun, 3);
    EXPECT_EQ(next.bytes, 0);
    summary.Started(1);
    now += 10000;
    summary.Received(1, 100);
    summary.Freed(1);
    lists.Finish();
    next = summary.Figures();
    EXPECT_EQ(next.filesDone, 1);
    EXPECT_EQ(next.bytes, 100);
    // Two files to come at the new run's pace of ten seconds a file, not at the session's.
    EXPECT_EQ(next.secondsLeft, 20);
}

// A run started again after its end with nothing but its given-up files counts just those.
TEST_F(RunSummaryTest, RetriedAfterTheEndTheGivenUpFilesAreTheNextRun) {
    Queue(2);
    summary.Started(1);
    summary.Freed(1);
    lists.Finish();
    summary.Ended();
    summary.Requeued(1);
    summary.Started(1);
    EXPECT_EQ(summary.Figures().filesDone, 0);
    EXPECT_EQ(summary.Figures().filesInRun, 1);
}

// While paused nothing new starts, so no time left is guessed; after the resume the paused time is
// neither part of the pace the guess is made from nor of the rate's window.
TEST_F(RunSummaryTest, PausedTimeCountsNeitherInTheTimeLeftNorInTheRate) {
    Queue(4);
    summary.Started(1);
    now += 10000;
    summary.Received(1, 100000);
    summary.Freed(1);
    lists.Finish();
    EXPECT_EQ(summary.Figures().secondsLeft, 30);
    summary.SetPaused(true);
    for (std::int64_t paused : {1000, 60000, 600000}) {
        now += paused;
        summary.Touch();
        EXPECT_TRUE(summary.Figures().paused);
        EXPECT_EQ(summary.Figures().secondsLeft, -1) << paused;
    }
    summary.SetPaused(false);
    EXPECT_FALSE(summary.Figures().paused);
    EXPECT_EQ(summary.Figures().secondsLeft, 30);
    summary.Started(1);
    now += 1000;
    summary.Received(1, 20000);
    EXPECT_EQ(summary.Figures().bytesPerSecond, 20000);
    EXPECT_EQ(summary.Figures().secondsLeft, 33);
}

TEST(RunFiguresTextTest, BothLanguagesWithAndWithoutTheTimeLeft) {
    struct Case {
        RunFigures figures;
        char lang;
        const char* text;
    };
    const RunFigures early{0, 1600, 0, 0, -1, 1};
    const RunFigures later{12, 1600, 3400000, 250000, 130, 4};
    const RunFigures paused{12, 1600, 3400000, 0, -1, 1, true};
    for (const Case& c :
         {Case{early, 'e', "0/1600 files · 0B · 0B/s"}, Case{early, 'g', "0/1600 Dateien · 0B · 0B/s"},
          Case{later, 'e', "12/1600 files · 3.4MB · 250KB/s · 2:10 left"},
          Case{later, 'g', "12/1600 Dateien · 3.4MB · 250KB/s · noch 2:10"},
          Case{paused, 'e', "12/1600 files · 3.4MB · 0B/s · paused"},
          Case{paused, 'g', "12/1600 Dateien · 3.4MB · 0B/s · angehalten"}})
        EXPECT_EQ(RunFiguresText(c.figures, c.lang), c.text);
}

}  // namespace
}  // namespace tramel
