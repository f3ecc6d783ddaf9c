/*
 * Plays the browser's end of a Unix socket. One thread accepts connections and starts a further
 * thread for each; that thread cuts the incoming bytes into requests, records them and passes them
 * to the test's answer function, which replies through a PeerReply. The threads share the request
 * list and the list of servers under one mutex. They also share the stop pipe: the destructor
 * writes one byte that nobody reads, so the pipe stays readable and wakes every waiting thread.
 */
#include "support/FakeBrowser.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <system_error>

namespace tramel::test {

void PeerReply::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
        // into an error result; without it SIGPIPE would end the test program.
        const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            closed_ = true;
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
}

void PeerReply::Reply(std::string_view text) {
    Send(std::to_string(text.size()) + "\n");
    Send(text);
}

void PeerReply::Pause(int ms) const {
    // No data is expected here: poll serves as a sleep that the stop pipe can cut short.
    pollfd stop{stopFd_, POLLIN, 0};
    poll(&stop, 1, ms);
}

FakeBrowser::FakeBrowser(const std::string& runtimeDir, const std::string& service, Answer answer)
    : answer_(std::move(answer)), path_(runtimeDir + "/tramel-browser-" + service) {
    chmod(runtimeDir.c_str(), 0700);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero byte, so a length equal to the array is
    // already too long.
    if (listener_ < 0 || path_.size() >= sizeof address.sun_path)
        throw std::runtime_error("fake browser socket");
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    // bind fails when the file exists, so a socket left at this path is removed first.
    unlink(path_.c_str());
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0)
        throw std::system_error(errno, std::generic_category(), "fake browser listen");
    if (pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

FakeBrowser::~FakeBrowser() {
    (void)!write(stopPipe_[1], "x", 1);
    // The acceptor is joined first because it adds to servers_; after that the list can be walked
    // without the lock.
    acceptor_.join();
    for (std::thread& server : servers_) server.join();
    close(listener_);
    unlink(path_.c_str());
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

std::vector<PeerRequest> FakeBrowser::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::string FakeBrowser::SaveFile(const std::string& item) {
    // "address","file",...: the text between the third and the fourth double quote.
    size_t start = 0;
    // For "u","f" the quotes stand at 0, 2, 4 and 6: the loop stops at 4 and the result is f. The
    // first search starts at 0 itself, the later ones one past the last quote.
    for (int quote = 0; quote < 3 && start != std::string::npos; ++quote)
        start = item.find('"', start + (quote ? 1 : 0));
    if (start == std::string::npos) return {};
    const size_t end = item.find('"', start + 1);
    return end == std::string::npos ? std::string() : item.substr(start + 1, end - start - 1);
}

bool FakeBrowser::WaitFor(int fd) const {
    pollfd watched[2] = {{stopPipe_[0], POLLIN, 0}, {fd, POLLIN, 0}};
    poll(watched, 2, -1);
    // Stopping wins even when fd has data too.
    return (watched[0].revents & POLLIN) == 0;
}

void FakeBrowser::AcceptLoop() {
    while (WaitFor(listener_)) {
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        servers_.emplace_back([this, connection] { Serve(connection); });
    }
}

void FakeBrowser::Serve(int connection) {
    std::string received;
    PeerReply reply(connection, stopPipe_[0]);
    char buffer[4096];
    while (!reply.closed() && WaitFor(connection)) {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        received.append(buffer, static_cast<size_t>(got));
        // topic \n count \n item
        const size_t topicEnd = received.find('\n');
        const size_t countEnd = topicEnd == std::string::npos ? topicEnd : received.find('\n', topicEnd + 1);
        if (countEnd == std::string::npos) continue;
        const size_t count = std::stoul(received.substr(topicEnd + 1, countEnd - topicEnd - 1));
        // The item may arrive in pieces. With "t\n3\nabc" countEnd is 3, and 7 - 3 - 1 = 3 bytes
        // are there, just enough.
        if (received.size() - countEnd - 1 < count) continue;
        PeerRequest request{received.substr(0, topicEnd), received.substr(countEnd + 1, count)};
        received.erase(0, countEnd + 1 + count);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        // Called without the lock, so a script may itself call Requests. The request is recorded
        // before it is answered, so a test that has the answer also finds the request.
        answer_(request, reply);
    }
    shutdown(connection, SHUT_RDWR);
    close(connection);
}

}  // namespace tramel::test
