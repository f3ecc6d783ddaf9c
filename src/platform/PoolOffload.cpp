/*
 * Runs work on a private thread pool and posts each follow-up to the receiver's thread, which
 * alone changes the pending count.
 */
#include "platform/PoolOffload.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace tramel {

PoolOffload::PoolOffload(int threads) {
    if (threads < 1) threads = std::clamp(QThread::idealThreadCount() - 1, 1, 3);
    pool_.setMaxThreadCount(threads);
}

PoolOffload::~PoolOffload() {
    pool_.waitForDone();
}

void PoolOffload::Run(std::function<void()> work, std::function<void()> then) {
    ++pending_;
    pool_.start([this, work = std::move(work), then = std::move(then)]() mutable {
        work();
        QMetaObject::invokeMethod(
            &receiver_,
            [this, then = std::move(then)] {
                // Lowered first, so that a `then` calling Flush does not wait for itself.
                --pending_;
                then();
            },
            Qt::QueuedConnection);
    });
}

void PoolOffload::Flush() {
    while (pending_ > 0) {
        // Work posts its `then` before it ends, so the posted calls are all there after this.
        pool_.waitForDone();
        QCoreApplication::sendPostedEvents(&receiver_, QEvent::MetaCall);
    }
}

}  // namespace tramel
