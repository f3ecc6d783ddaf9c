/*
 * Opens a non-blocking local socket to the browser, sends requests and cuts the incoming bytes
 * into counted replies. The socket notifier drives the reading: readAvailable appends to
 * received_, takeFrames moves whole replies into frames_, and Request or HasSent looks at them
 * there. Request runs a nested event loop while it waits, so other events of the program are
 * handled meanwhile. The first failure is kept in failure_ and stops the reading until Close
 * resets everything; Open must succeed before a request can be sent.
 */
#include "platform/BrowserLinkWire.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>
#include <charconv>
#include <cstring>

#include "platform/Ascii.h"

namespace tramel {

namespace {

// "65536\n": a longer count line is not a reply.
constexpr size_t kLongestCountLine = 8;
// A request is answered by one reply and at most a notice; a browser that keeps sending is not heard.
constexpr size_t kMostWaitingReplies = 4;

// Reads errno, so it has to run before any further system call, such as the close on an error
// path.
std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Whether the peer of the connected socket `fd` runs as this user.
bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

}  // namespace

std::string BrowserSocketPath(const std::string& service, std::string& why) {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') {
        why = "no per-user runtime directory (XDG_RUNTIME_DIR)";
        return {};
    }
    struct stat info {};
    if (stat(runtime, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0) {
        why = std::string("the runtime directory ") + runtime + " is not private to this user";
        return {};
    }
    if (service.empty()) {
        why = "the browser setting names no program";
        return {};
    }
    std::string path = std::string(runtime) + "/tramel-browser-" + service;
    // The ">=" leaves room for the terminating NUL that Open copies along with the path.
    if (path.size() >= sizeof(sockaddr_un{}.sun_path)) {
        why = "the browser's socket path is too long: " + path;
        return {};
    }
    return path;
}

BrowserConversation::~BrowserConversation() {
    Close();
}

bool BrowserConversation::Open(const std::string& service, std::string& why) {
    Close();
    const std::string path = BrowserSocketPath(service, why);
    if (path.empty()) return false;
    // Non-blocking, so a browser that is slow to accept or to send cannot freeze the calling
    // thread.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        why = ErrnoText("socket");
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        why = ErrnoText("no browser answers at " + path);
        close(fd);
        return false;
    }
    // Checked before fd_ is set, so no request can go to another user's process.
    if (!PeerIsThisUser(fd)) {
        why = "the peer at " + path + " runs as another user";
        close(fd);
        return false;
    }
    fd_ = fd;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readAvailable(); });
    return true;
}

void BrowserConversation::Close() {
    // The notifier goes before the descriptor is closed, since the system may hand the same number
    // to another file that it would then watch.
    notifier_.reset();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    received_.clear();
    frames_.clear();
    failure_.clear();
}

std::optional<std::string> BrowserConversation::Request(const std::string& topic, const std::string& item,
                                                        int timeoutMs, std::string& why) {
    if (fd_ < 0) {
        why = "no conversation";
        return std::nullopt;
    }
    // A notice still queued from an earlier request would otherwise be returned as the reply to
    // this one.
    frames_.clear();
    const std::string request = topic + "\n" + std::to_string(item.size()) + "\n" + item;
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that ends the
    // program. A partial send counts as failure; the remainder is not sent later.
    const ssize_t sent = send(fd_, request.data(), request.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent != static_cast<ssize_t>(request.size())) {
        why = sent < 0 ? ErrnoText("request not sent") : "the browser does not take the whole request";
        return std::nullopt;
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.callOnTimeout(&loop, &QEventLoop::quit);
    // Open connected readAvailable to the same signal first, and Qt calls slots in the order of
    // connection, so frames_ and failure_ are up to date when this one looks at them.
    const QMetaObject::Connection wake =
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, &loop, [&] {
            if (!frames_.empty() || !failure_.empty()) loop.quit();
        });
    deadline.start(timeoutMs);
    // After an earlier failure the notifier is disabled and nothing but the deadline would end the
    // loop, so it is not entered.
    if (frames_.empty() && failure_.empty()) loop.exec();
    QObject::disconnect(wake);
    // Looked at before failure_: a reply that arrived whole counts even when the browser closed
    // the connection right after it. Later frames stay queued for HasSent.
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
            received_.append(buffer, static_cast<size_t>(got));
            // Cutting after each piece keeps received_ small, because an excessive count or too
            // many replies stops the loop through failure_.
            takeFrames();
        } else if (got == 0) {
            fail(received_.empty() ? "the browser ended the conversation"
                                   : "the browser's reply was cut off");
        } else if (errno != EINTR) {
            // EAGAIN means the socket is drained for now, and the notifier calls again when more
            // arrives. An interrupted read is simply repeated.
            if (errno != EAGAIN && errno != EWOULDBLOCK) fail(ErrnoText("reading the reply"));
            return;
        }
    }
}

void BrowserConversation::takeFrames() {
    for (;;) {
        const size_t lineEnd = received_.find('\n');
        if (lineEnd == std::string::npos) {
            if (received_.size() > kLongestCountLine) fail("the browser's reply is not in the reply form");
            return;
        }
        size_t count = 0;
        const char* first = received_.data();
        const auto [end, error] = std::from_chars(first, first + lineEnd, count);
        // The end check refuses trailing characters as in "12x"; signs, blanks and numbers too
        // large for size_t are refused by from_chars.
        if (lineEnd == 0 || error != std::errc() || end != first + lineEnd) {
            fail("the browser's reply is not in the reply form");
            return;
        }
        if (count > kLongestBrowserReply) {
            fail("the browser's reply is too long (" + std::to_string(count) + " bytes)");
            return;
        }
        // The count line stays in received_ and is parsed again with the next piece. With "5\nhel"
        // only 3 of 5 bytes are there; once "lo" follows, "hello" is taken and 7 bytes are erased.
        if (received_.size() - lineEnd - 1 < count) return;
        if (frames_.size() >= kMostWaitingReplies) {
            fail("the browser sends more replies than were asked for");
            return;
        }
        frames_.push_back(received_.substr(lineEnd + 1, count));
        received_.erase(0, lineEnd + 1 + count);
    }
}

// Leaves the descriptor open and queued frames readable, so IsOpen still returns true until Close.
void BrowserConversation::fail(const std::string& why) {
    failure_ = why;
    // Nothing more is read: the notifier would otherwise fire again and again for the closed peer.
    if (notifier_) notifier_->setEnabled(false);
}

}  // namespace tramel
