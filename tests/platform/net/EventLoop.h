#pragma once
// Runs the Qt event loop until a condition holds, with a safety timeout so a lost event fails a test
// instead of hanging it.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace tramel::test {

inline bool RunUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
    bool expired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&expired] { expired = true; });
    guard.start(timeoutMs);
    while (!done() && !expired) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

}  // namespace tramel::test
