#pragma once
// A browser that answers the program's browser link on its per-user socket, as the tests script it:
// good replies, error replies, silence, replies cut off or too long. Every connection is served by a
// thread of its own; every wait ends when the fake is destroyed, so a test never hangs on it.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tramel::test {

struct PeerRequest {
    std::string topic, item;
};

// The fake's side of one conversation, for the script to answer through.
class PeerReply {
public:
    PeerReply(int fd, const int& stopFd) : fd_(fd), stopFd_(stopFd) {}
    void Send(std::string_view bytes);
    // A reply in the reply form: its byte count, a line end, the text.
    void Reply(std::string_view text);
    // Ends the conversation after what was sent.
    void Close() { closed_ = true; }
    // Waits `ms` (less when the fake goes).
    void Pause(int ms) const;
    bool closed() const { return closed_; }

private:
    int fd_;
    const int& stopFd_;
    bool closed_ = false;
};

class FakeBrowser {
public:
    using Answer = std::function<void(const PeerRequest&, PeerReply&)>;

    // Listens as `service` in `runtimeDir` (the test's XDG_RUNTIME_DIR, made private to the user).
    FakeBrowser(const std::string& runtimeDir, const std::string& service, Answer answer);
    ~FakeBrowser();
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // The requests received so far, in order.
    std::vector<PeerRequest> Requests();
    // The save file of an open request: its second quoted argument.
    static std::string SaveFile(const std::string& item);

private:
    void AcceptLoop();
    void Serve(int connection);
    // Waits until `fd` can be read; false when the fake is stopping.
    bool WaitFor(int fd) const;

    Answer answer_;
    std::string path_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::vector<PeerRequest> requests_;
    std::vector<std::thread> servers_;
    std::thread acceptor_;
};

}  // namespace tramel::test
