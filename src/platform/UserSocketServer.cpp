/*
 * Serves requests from local peers of the same user inside the Qt event loop. A notifier on the
 * listening socket accepts connections, each with its own notifier, timer and receive buffer;
 * arriving bytes gather there until whole requests can be cut off and handed to the handler.
 * Callbacks know a connection by its number and look it up anew, because the handler, a failed
 * reply or a timeout can close it in between.
 */
#include "platform/UserSocketServer.h"

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

#include "platform/Ascii.h"
#include "platform/BrowserReplyFrames.h"
#include "platform/UserSocket.h"

namespace tramel {

namespace {

// A topic is a short word of printable characters ("WWW_OpenURL").
constexpr size_t kLongestTopic = 64;

}  // namespace

UserSocketServer::UserSocketServer(Handler handler, std::function<void(const std::string&)> diagnostic,
                                   UserSocketLimits limits)
    : handler_(std::move(handler)), diagnostic_(std::move(diagnostic)), limits_(limits) {}

// Notifiers go before the descriptors they watch are closed. The socket file is removed only if
// this object was listening, so a failed Listen leaves another program's file in place.
UserSocketServer::~UserSocketServer() {
    for (auto& [id, connection] : connections_) {
        connection.notifier.reset();
        connection.deadline.reset();
        close(connection.fd);
    }
    accepting_.reset();
    if (listener_ >= 0) {
        close(listener_);
        unlink(path_.c_str());
    }
}

bool UserSocketServer::Listen(const std::string& path, std::string& why) {
    listener_ = ListenOnUserSocket(path, why);
    if (listener_ < 0) return false;
    path_ = path;
    accepting_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    QObject::connect(accepting_.get(), &QSocketNotifier::activated, [this] { acceptWaiting(); });
    return true;
}

bool UserSocketServer::Reply(int connection, const std::string& text) {
    const auto found = connections_.find(connection);
    if (found == connections_.end()) return false;
    if (text.size() > limits_.longestReply) {
        refuse(connection, "a reply of " + std::to_string(text.size()) + " bytes is too long to send");
        return false;
    }
    const std::string frame = BrowserReplyFrame(text);
    const ssize_t sent = send(found->second.fd, frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent == static_cast<ssize_t>(frame.size())) return true;
    // Replies are small; a peer whose buffer is full does not read them.
    refuse(connection, sent < 0 ? std::string("reply not sent: ") + std::strerror(errno)
                                : std::string("the peer does not take the whole reply"));
    return false;
}

void UserSocketServer::Close(int connection) {
    const auto found = connections_.find(connection);
    if (found == connections_.end()) return;
    // Close may be called from the connection's own notifier or timer: they go once that call is over.
    found->second.notifier->setEnabled(false);
    found->second.notifier.release()->deleteLater();
    found->second.deadline->stop();
    found->second.deadline.release()->deleteLater();
    close(found->second.fd);
    // Erasing destroys the buffer and ends every reference to this connection, so callers must not
    // touch it afterwards.
    connections_.erase(found);
}

void UserSocketServer::acceptWaiting() {
    std::string why;
    const int fd = AcceptFromThisUser(listener_, why);
    if (fd < 0) {
        if (!why.empty()) diagnostic_(path_ + ": " + why);
        return;
    }
    // A running number rather than the descriptor, which the system reuses: a late callback then
    // finds no entry instead of a newer connection.
    const int id = nextConnection_++;
    Connection& connection = connections_[id];
    connection.fd = fd;
    connection.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(connection.notifier.get(), &QSocketNotifier::activated, [this, id] { readFrom(id); });
    connection.deadline = std::make_unique<QTimer>();
    connection.deadline->setSingleShot(true);
    connection.deadline->callOnTimeout([this, id] {
        const auto found = connections_.find(id);
        if (found == connections_.end()) return;
        if (found->second.received.empty())
            Close(id);  // an idle peer that said all it had to say
        else
            refuse(id, "a request did not arrive whole within " + std::to_string(limits_.requestMs) + " ms");
    });
    connection.deadline->start(limits_.idleMs);
}

void UserSocketServer::readFrom(int connection) {
    char buffer[16 * 1024];
    for (;;) {
        const auto found = connections_.find(connection);
        if (found == connections_.end()) return;
        Connection& peer = found->second;
        const ssize_t got = recv(peer.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got == 0) {
            if (!peer.received.empty()) diagnostic_(path_ + ": a request was cut off");
            Close(connection);
            return;
        }
        if (got < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                refuse(connection, std::string("reading a request: ") + std::strerror(errno));
            return;
        }
        const bool wasEmpty = peer.received.empty();
        peer.received.append(buffer, static_cast<size_t>(got));
        // Only the first bytes of a request start this limit; restarting it on each read would let
        // a slow peer hold the connection open.
        if (wasEmpty) peer.deadline->start(limits_.requestMs);
        if (!takeRequests(connection)) return;
    }
}

// Cuts whole requests off the buffer. With topic WWW_OpenURL, count 5 and item hello, the line
// ends sit at 11 and 13, so the item starts at 14 and 19 bytes are erased. True means that more
// bytes are needed, false that the connection is gone.
bool UserSocketServer::takeRequests(int connection) {
    for (;;) {
        const auto found = connections_.find(connection);
        if (found == connections_.end()) return false;
        std::string& received = found->second.received;
        const size_t topicEnd = received.find('\n');
        const size_t countEnd = topicEnd == std::string::npos ? topicEnd : received.find('\n', topicEnd + 1);
        if (countEnd == std::string::npos) {
            // A 64-byte topic, a 20-digit count and two line ends make 86 bytes, so more than 88
            // without both line ends cannot become a request.
            if (received.size() > kLongestTopic + 24) {
                refuse(connection, "a request is not in the request form");
                return false;
            }
            return true;
        }
        const std::string topic = received.substr(0, topicEnd);
        size_t count = 0;
        const char* first = received.data() + topicEnd + 1;
        const char* last = received.data() + countEnd;
        // The number must fill its line: from_chars stops at the x in 5x, leaving `end` short of
        // `last`, and reports a count too big for size_t as an error.
        const auto [end, error] = std::from_chars(first, last, count);
        if (topic.empty() || topic.size() > kLongestTopic || HasControlBytes(topic) || first == last ||
            error != std::errc() || end != last) {
            refuse(connection, "a request is not in the request form");
            return false;
        }
        // Tested before the whole item has arrived, so an item over the limit is not waited for.
        if (count > limits_.longestItem) {
            refuse(connection, "a request of " + std::to_string(count) + " bytes is too long");
            return false;
        }
        if (received.size() - countEnd - 1 < count) return true;
        const std::string item = received.substr(countEnd + 1, count);
        received.erase(0, countEnd + 1 + count);
        if (HasControlBytes(item)) {
            refuse(connection, topic + ": a request holding control bytes is refused");
            return false;
        }
        // The item is copied out and the timer set before the handler runs, since the handler may
        // close the connection and with it end `received` and `found`.
        found->second.deadline->start(received.empty() ? limits_.idleMs : limits_.requestMs);
        handler_(connection, topic, item);
    }
}

void UserSocketServer::refuse(int connection, const std::string& why) {
    diagnostic_(path_ + ": " + why);
    Close(connection);
}

}  // namespace tramel
