#pragma once
// A web server on 127.0.0.1 that answers every request with exactly the bytes a test scripts, for the
// lies a friendly server library will not tell (a 200 to a range request, a 206 with a wrong
// Content-Range). One request per connection; the connection closes after the answer.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tramel::test {

class ScriptedHttpServer {
public:
    // `answer` gets the request head (request line and header lines) and returns the whole reply.
    explicit ScriptedHttpServer(std::function<std::string(const std::string& head)> answer);
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    // The heads of the requests received so far.
    std::vector<std::string> Requests();

private:
    void Serve();
    void Answer(int connection);

    std::function<std::string(const std::string&)> answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// The value of header `name` in a request head, empty when it has none.
std::string HeaderOf(const std::string& head, const std::string& name);

}  // namespace tramel::test
