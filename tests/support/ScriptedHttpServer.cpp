/*
 * Serves HTTP on the loopback address with replies made by a function the test supplies. A single
 * thread takes one connection at a time, reads the request head, records it, sends the function's
 * bytes as they are and closes. Tests read the recorded heads under the mutex and can pick a field
 * out of one with HeaderOf. The thread never waits for input without a limit: it polls in short
 * steps and looks at the stop flag between them.
 */
#include "support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/Ascii.h"

namespace tramel::test {
namespace {

constexpr int kPollMs = 20;         // how often the serving thread looks at its stop flag
constexpr int kReadLimitMs = 5000;  // a request head that does not come in this time is dropped
constexpr size_t kHeadLimit = 65536;

}  // namespace

ScriptedHttpServer::ScriptedHttpServer(std::function<std::string(const std::string&)> answer)
    : answer_(std::move(answer)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the system picks a free one; getsockname then reads it back for
    // Url.
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the scripted server cannot listen");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
    stop_ = true;
    // The listener is closed only after the join, as the thread polls it until then.
    thread_.join();
    close(listener_);
}

std::string ScriptedHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> ScriptedHttpServer::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void ScriptedHttpServer::Serve() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) continue;
        int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        // Answered on this same thread: a further client waits in the listen queue until this one
        // is done.
        Answer(connection);
        close(connection);
    }
}

void ScriptedHttpServer::Answer(int connection) {
    std::string head;
    for (int waited = 0; head.find("\r\n\r\n") == std::string::npos && head.size() < kHeadLimit;) {
        pollfd readable{connection, POLLIN, 0};
        if (poll(&readable, 1, kPollMs) <= 0) {
            // Only polls that found nothing add to the time: 250 of them at 20 ms reach the 5000.
            if ((waited += kPollMs) >= kReadLimitMs || stop_) return;
            continue;
        }
        char buffer[4096];
        ssize_t count = read(connection, buffer, sizeof buffer);
        if (count <= 0) return;
        head.append(buffer, static_cast<size_t>(count));
    }
    // Keeps the line end of the last header and drops the empty line and what follows, so every
    // recorded line ends in \r\n, as HeaderOf expects.
    head.erase(head.find("\r\n\r\n") + 2);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(head);
    }
    std::string reply = answer_(head);
    for (size_t sent = 0; sent < reply.size();) {
        ssize_t count = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return;
        sent += static_cast<size_t>(count);
    }
    // Tells the client that the reply is complete.
    shutdown(connection, SHUT_WR);
}

// Finds a header's value, whatever the case of its name. The search starts at the first line end
// and so skips the request line: in "GET / HTTP/1.1\r\nHost: a\r\n" the name "host" gives "a". An
// absent header and one without a value both give an empty string.
std::string HeaderOf(const std::string& head, const std::string& name) {
    for (size_t start = head.find("\r\n"); start != std::string::npos && start + 2 < head.size();) {
        size_t end = head.find("\r\n", start + 2);
        std::string line = head.substr(start + 2, end - start - 2);
        // The colon must follow the name directly, so "Host" does not match a line "Host-Extra:
        // b".
        if (line.size() > name.size() && line[name.size()] == ':' && StartsWithNoCase(line, name)) {
            size_t value = line.find_first_not_of(' ', name.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
        start = end;
    }
    return {};
}

}  // namespace tramel::test
