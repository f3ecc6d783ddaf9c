#pragma once
// Serves an httplib server on 127.0.0.1, on a port the system chose, from its own thread for as long as
// this object lives.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace tramel::test {

class ServerThread {
public:
    explicit ServerThread(httplib::Server& server) : server_(server) {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() that comes before the accept loop runs is lost, and the join below would then wait
        // for ever: the loop must be running before anybody may stop it.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ServerThread() {
        server_.stop();
        thread_.join();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    int port() const { return port_; }

private:
    httplib::Server& server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace tramel::test
