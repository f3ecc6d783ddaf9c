#include "platform/BrowserLinkWire.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>
#include <cstring>
#include <string_view>

#include "platform/Ascii.h"
#include "platform/UserSocket.h"

namespace tramel {

namespace {

// Reads errno, so it has to run before any further system call, such as the close on an error
// path.
std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Sends all of `bytes` to the non-blocking socket `fd`, waiting at most `timeoutMs` for the peer to take
// them; a request larger than the socket's buffer goes in parts.
bool SendWithin(int fd, std::string_view bytes, int timeoutMs, std::string& why) {
    while (!bytes.empty()) {
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            why = ErrnoText("request not sent");
            return false;
        }
        pollfd writable{fd, POLLOUT, 0};
        if (poll(&writable, 1, timeoutMs) <= 0) {
            why = "the peer does not take the whole request";
            return false;
        }
    }
    return true;
}

}  // namespace

std::string BrowserSocketPath(const std::string& service, std::string& why) {
    if (service.empty()) {
        why = "the browser setting names no program";
        return {};
    }
    return UserSocketPath("browser-" + service, why);
}

BrowserConversation::~BrowserConversation() {
    Close();
}

bool BrowserConversation::Open(const std::string& service, std::string& why) {
    const std::string path = BrowserSocketPath(service, why);
    return !path.empty() && OpenAt(path, why);
}

bool BrowserConversation::OpenAt(const std::string& path, std::string& why) {
    Close();
    const int fd = ConnectToUserSocket(path, why);
    if (fd < 0) return false;
    fd_ = fd;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readAvailable(); });
    return true;
}

void BrowserConversation::Close() {
    notifier_.reset();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    replyBytes_.Clear();
    frames_.clear();
    failure_.clear();
}

std::optional<std::string> BrowserConversation::Request(const std::string& topic, const std::string& item,
                                                        int timeoutMs, std::string& why) {
    if (fd_ < 0) {
        why = "no conversation";
        return std::nullopt;
    }
    frames_.clear();
    const std::string request = topic + "\n" + std::to_string(item.size()) + "\n" + item;
    if (!SendWithin(fd_, request, timeoutMs, why)) return std::nullopt;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.callOnTimeout(&loop, &QEventLoop::quit);
    const QMetaObject::Connection wake =
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, &loop, [&] {
            if (!frames_.empty() || !failure_.empty()) loop.quit();
        });
    deadline.start(timeoutMs);
    if (frames_.empty() && failure_.empty()) loop.exec();
    QObject::disconnect(wake);
    if (!frames_.empty()) {
        std::string reply = std::move(frames_.front());
        frames_.pop_front();
        return reply;
    }
    why = failure_.empty() ? "no reply within " + std::to_string(timeoutMs) + " ms" : failure_;
    return std::nullopt;
}

// Looks only at frames already read and leaves them queued. The event loop must run between calls
// for a new notice to show up.
bool BrowserConversation::HasSent(const std::string& text) {
    for (const std::string& frame : frames_)
        if (frame == text) return true;
    return false;
}

void BrowserConversation::readAvailable() {
    char buffer[16 * 1024];
    while (fd_ >= 0 && failure_.empty()) {
        const ssize_t got = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            if (auto broken = replyBytes_.Take({buffer, static_cast<size_t>(got)}, frames_)) fail(*broken);
        } else if (got == 0) {
            fail(!replyBytes_.HasPartReply() ? "the browser ended the conversation"
                                             : "the browser's reply was cut off");
        } else if (errno != EINTR) {
            if (errno != EAGAIN && errno != EWOULDBLOCK) fail(ErrnoText("reading the reply"));
            return;
        }
    }
}

// Leaves the descriptor open and queued frames readable, so IsOpen still returns true until Close.
void BrowserConversation::fail(const std::string& why) {
    failure_ = why;
    // Nothing more is read: the notifier would otherwise fire again and again for the closed peer.
    if (notifier_) notifier_->setEnabled(false);
}

}  // namespace tramel
