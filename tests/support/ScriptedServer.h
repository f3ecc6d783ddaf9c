#pragma once
// A raw TCP server on 127.0.0.1, on a port the system chose, that plays the same script on every
// connection it accepts: read the request, send bytes (at once, dripping, or made from the request),
// stall, then close.
// It gives the answers no server library would: stalls, drips, cuts and lies about lengths. Every wait
// of the script ends when the server is destroyed, so a test never hangs on it.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tramel::test {

class ScriptedServer {
public:
    struct Step {
        enum Kind { ReadRequest, Send, Reply, Stall } kind;
        std::string bytes;                 // Send
        std::chrono::milliseconds gap{0};  // Send: between single bytes (a drip) when not 0
        std::function<std::string(const std::string& head)> answer{};  // Reply: from the last head read
    };
    using Script = std::vector<Step>;

    // Reads up to the empty line that ends a request's head.
    static Step Read() { return {Step::ReadRequest, {}, {}}; }
    static Step Send(std::string bytes) { return {Step::Send, std::move(bytes), {}}; }
    static Step Drip(std::string bytes, std::chrono::milliseconds gap) {
        return {Step::Send, std::move(bytes), gap};
    }
    // Sends what `answer` makes of the request head read last (request line and header lines).
    static Step Reply(std::function<std::string(const std::string& head)> answer) {
        return {Step::Reply, {}, {}, std::move(answer)};
    }
    // One request per connection, answered with exactly the bytes `answer` makes of it: for the lies a
    // friendly server library will not tell (a 200 to a range request, a 206 with a wrong Content-Range).
    static Script Answering(std::function<std::string(const std::string& head)> answer) {
        return {Read(), Reply(std::move(answer))};
    }
    // Holds the connection open, silent, until the server goes.
    static Step Stall() { return {Step::Stall, {}, {}}; }

    explicit ScriptedServer(Script script);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    int Connections() const { return connections_; }
    // The heads of the requests read so far, in order.
    std::vector<std::string> Requests();

private:
    void AcceptLoop();
    void Play(int connection);
    // Waits until `fd` can be read or `ms` passed (-1: no limit); false when the server is stopping.
    bool WaitFor(int fd, int ms) const;

    Script script_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::vector<std::thread> players_;
    std::vector<std::string> requests_;
    std::thread acceptor_;
};

// A port on 127.0.0.1 whose connections never complete: a listener nobody accepts from, whose queue
// is already full, so a new connection's handshake gets no answer. For the connect timeout.
class UnansweredPort {
public:
    UnansweredPort();
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;

    int port() const { return port_; }

private:
    int listener_ = -1;
    int filler_ = -1;
    int port_ = 0;
};

// The value of header `name` in a request head, empty when it has none.
std::string HeaderOf(const std::string& head, const std::string& name);

}  // namespace tramel::test
