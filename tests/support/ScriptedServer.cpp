/*
 * Runs a TCP server whose replies are scripted step by step, so a test can misbehave on the wire
 * at will. One thread accepts, and each connection gets a player thread that walks the shared
 * script from its start. Blocking waits go through WaitFor, which also watches a stop pipe; the
 * destructor writes to that pipe and joins the threads before it closes any descriptor they use.
 * The mutex guards the recorded request heads and the list of players. UnansweredPort shares only
 * the listening helper.
 */
#include "support/ScriptedServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "platform/Ascii.h"

namespace tramel::test {
namespace {

// Tested before each recv, so a head may pass this by almost one 4096-byte buffer before reading
// stops.
constexpr size_t kLongestHead = 64 * 1024;

// A socket listening on 127.0.0.1 with a port the system chose.
int ListenOnLoopback(int backlog, int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, which lets the system choose; getsockname then writes
    // the real one back into the same structure.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Saved first because close may overwrite errno.
        int error = errno;
        close(fd);
        throw std::system_error(error, std::generic_category(), "listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has
// hung up into a false result instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

}  // namespace

ScriptedServer::ScriptedServer(Script script) : script_(std::move(script)) {
    listener_ = ListenOnLoopback(16, port_);
    if (pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    // Started last: the accept loop uses the listener and the stop pipe at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

ScriptedServer::~ScriptedServer() {
    (void)!write(stopPipe_[1], "x", 1);
    // The acceptor goes first because it alone adds to players_; after this join the list can be
    // walked without the lock.
    acceptor_.join();
    for (std::thread& player : players_) player.join();
    close(listener_);
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

std::string ScriptedServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// The byte in the stop pipe is never read, so one write wakes every waiting thread and keeps later
// calls returning false. A negative `fd` leaves only the pipe watched, which makes this a sleep
// that the destructor can cut short.
bool ScriptedServer::WaitFor(int fd, int ms) const {
    pollfd watched[2] = {{stopPipe_[0], POLLIN, 0}, {fd, POLLIN, 0}};
    poll(watched, fd < 0 ? 1 : 2, ms);
    return (watched[0].revents & POLLIN) == 0;
}

void ScriptedServer::AcceptLoop() {
    while (WaitFor(listener_, -1)) {
        int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        ++connections_;
        std::lock_guard lock(mutex_);
        players_.emplace_back([this, connection] { Play(connection); });
    }
}

std::vector<std::string> ScriptedServer::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void ScriptedServer::Play(int connection) {
    std::string head;
    for (const Step& step : script_) {
        bool going = true;
        if (step.kind == Step::ReadRequest) {
            head.clear();
            char buffer[4096];
            while (going && head.find("\r\n\r\n") == std::string::npos && head.size() < kLongestHead) {
                going = WaitFor(connection, -1);
                ssize_t got = going ? recv(connection, buffer, sizeof buffer, 0) : 0;
                if (got <= 0) going = false;
                if (going) head.append(buffer, static_cast<size_t>(got));
            }
            // Also reached when the client closed early, so a partial or empty head is recorded
            // too. The recorded text ends before the blank line, while `head` keeps it for a Reply
            // step.
            std::lock_guard lock(mutex_);
            requests_.push_back(head.substr(0, head.find("\r\n\r\n")));
        } else if (step.kind == Step::Reply) {
            going = SendAll(connection, step.answer(head));
        } else if (step.kind == Step::Send && step.gap.count() == 0) {
            going = SendAll(connection, step.bytes);
        } else if (step.kind == Step::Send) {
            // One byte per send with a pause after each: 10 bytes with a gap of 50 ms take about
            // half a second, unless the server stops or the client leaves.
            for (size_t i = 0; going && i < step.bytes.size(); ++i)
                going = SendAll(connection, step.bytes.substr(i, 1)) &&
                        WaitFor(-1, static_cast<int>(step.gap.count()));
        } else {
            // Returns only when the server stops, so steps after a stall are not played.
            WaitFor(-1, -1);
            going = false;
        }
        if (!going) break;
    }
    shutdown(connection, SHUT_RDWR);
    close(connection);
}

// The search starts at the first line break and so skips the request line. For "Range" and the
// line "Range: bytes=5-", the colon is at index 5 and the value starts at 7. Requiring the colon
// right after the name keeps "Range" from matching "Range-Unit: x".
std::string HeaderOf(const std::string& head, const std::string& name) {
    for (size_t start = head.find("\r\n"); start != std::string::npos && start + 2 < head.size();) {
        size_t end = head.find("\r\n", start + 2);
        std::string line = head.substr(start + 2, end - start - 2);
        if (line.size() > name.size() && line[name.size()] == ':' && StartsWithNoCase(line, name)) {
            size_t value = line.find_first_not_of(' ', name.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
        start = end;
    }
    return {};
}

UnansweredPort::UnansweredPort() {
    listener_ = ListenOnLoopback(0, port_);
    // One connection fills the queue of a listener with no backlog; later handshakes go unanswered.
    filler_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port_));
    if (connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::system_error(errno, std::generic_category(), "fill the listen queue");
}

UnansweredPort::~UnansweredPort() {
    close(filler_);
    close(listener_);
}

}  // namespace tramel::test
