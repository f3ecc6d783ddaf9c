/*
 * Turns signals into callbacks run from the event loop. The constructor opens the pipe, watches
 * its read end and only then installs the handlers, so a handler finds an open pipe to write to.
 * The destructor undoes this in reverse order.
 */
#include "startup/InterruptSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace tramel {

namespace {

// One pipe for the program: a signal handler can reach nothing else safely.
int signalPipe[2] = {-1, -1};

extern "C" void WriteSignal(int signal) {
    // The signal may arrive between a failed call and the check of its errno, so the value is put
    // back.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &number, 1);
    errno = saved;
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

InterruptSignals::InterruptSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    if (signalPipe[0] >= 0) throw std::logic_error("signals are already watched");
    // Non-blocking lets a full pipe drop a signal instead of hanging the handler, and ends the
    // loop in readPipe once the pipe is empty.
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("no pipe for signals");
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readPipe(); });
    Handle(SIGINT, WriteSignal);
    Handle(SIGTERM, WriteSignal);
}

InterruptSignals::~InterruptSignals() {
    Handle(SIGINT, SIG_DFL);
    Handle(SIGTERM, SIG_DFL);
    notifier_.reset();
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void InterruptSignals::readPipe() {
    unsigned char number = 0;
    while (read(signalPipe[0], &number, 1) == 1)
        if (onSignal_) onSignal_(number);
}

}  // namespace tramel
