#include "platform/PoolOffload.h"

#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

#include "support/EventLoop.h"

namespace tramel {
namespace {

// The work runs beside the owner's thread, and what follows it back on the owner's thread, with all
// the work did in view.
TEST(PoolOffload, WorkRunsElsewhereAndItsResultComesBackThroughTheEventLoop) {
    test::EnsureApplication();
    PoolOffload offload(2);
    QThread* const owner = QThread::currentThread();
    std::vector<int> results;
    for (int i = 0; i < 20; ++i) {
        auto piece = std::make_shared<int>(0);
        auto workThread = std::make_shared<QThread*>(nullptr);
        offload.Run(
            [piece, workThread, i] {
                *workThread = QThread::currentThread();
                *piece = i * i;
            },
            [&results, piece, workThread, owner] {
                EXPECT_NE(*workThread, owner);
                EXPECT_EQ(QThread::currentThread(), owner);
                results.push_back(*piece);
            });
    }
    EXPECT_TRUE(test::RunUntil([&] { return offload.Pending() == 0; }));
    ASSERT_EQ(results.size(), 20u);
    std::sort(results.begin(), results.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(results[i], i * i);
}

// Flush runs what follows each piece now, also the pieces those hand over in turn, so that nothing is
// left in work once it returns.
TEST(PoolOffload, FlushFinishesChainedWorkWithoutTheEventLoop) {
    test::EnsureApplication();
    PoolOffload offload(1);
    int finished = 0;
    for (int i = 0; i < 5; ++i) offload.Run([] {}, [&] { offload.Run([] {}, [&] { ++finished; }); });
    offload.Flush();
    EXPECT_EQ(offload.Pending(), 0);
    EXPECT_EQ(finished, 5);
}

}  // namespace
}  // namespace tramel
