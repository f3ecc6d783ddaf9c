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

TEST(RunFiguresTextTest, BothLanguagesWithAndWithoutTheTimeLeft) {
    struct Case {
        RunFigures figures;
        char lang;
        const char* text;
    };
    const RunFigures early{0, 1600, 0, 0, -1, 1};
    const RunFigures later{12, 1600, 3400000, 250000, 130, 4};
    for (const Case& c :
         {Case{early, 'e', "0/1600 files · 0B · 0B/s"}, Case{early, 'g', "0/1600 Dateien · 0B · 0B/s"},
          Case{later, 'e', "12/1600 files · 3.4MB · 250KB/s · 2:10 left"},
          Case{later, 'g', "12/1600 Dateien · 3.4MB · 250KB/s · noch 2:10"}})
        EXPECT_EQ(RunFiguresText(c.figures, c.lang), c.text);
}

}  // namespace
}  // namespace tramel
