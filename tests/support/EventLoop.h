#pragma once
// The Qt event loop in tests: an application object for the test programs that have none of their own,
// and a wait for a condition, with a time limit so a lost event fails a test instead of hanging it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace tramel::test {

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "tramel_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// Runs the event loop until `done` holds or `timeoutMs` passed; says whether it holds.
inline bool RunUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;  // wakes the loop to look again, also for what a server thread changed
    tick.callOnTimeout(&loop, &QEventLoop::quit);
    tick.start(5);
    while (!done() && clock.elapsed() < timeoutMs) loop.exec();
    return done();
}

}  // namespace tramel::test
