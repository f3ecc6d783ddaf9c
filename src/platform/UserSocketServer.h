#pragma once
// The serving end of a per-user socket (UserSocket.h): it takes requests in the browser link's request
// form (the topic, a line end, the item's byte count, a line end, the item) and lets its owner answer
// each with replies in the reply form (the byte count, a line end, the text), at once or later.
//
// Peers are hostile until proven otherwise: only this user's programs are heard, a request must arrive
// whole within a time limit and stay within a size limit, and a request holding control bytes ends its
// connection. Every refusal is told to the diagnostic hook with its reason.
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tramel {

struct UserSocketLimits {
    size_t longestItem = 64 * 1024;
    size_t longestReply = 64 * 1024;
    int requestMs = 2000;  // for a request to arrive whole once its first byte came
    int idleMs = 60000;    // a connection that sends nothing for this long is closed
};

class UserSocketServer {
public:
    // `connection` names the connection for Reply and Close until it is closed.
    using Handler = std::function<void(int connection, const std::string& topic, const std::string& item)>;

    UserSocketServer(Handler handler, std::function<void(const std::string&)> diagnostic,
                     UserSocketLimits limits = {});
    ~UserSocketServer();
    UserSocketServer(const UserSocketServer&) = delete;
    UserSocketServer& operator=(const UserSocketServer&) = delete;

    // Serves the socket at `path` (UserSocketPath); false, with the reason, when that cannot be done.
    bool Listen(const std::string& path, std::string& why);
    const std::string& Path() const { return path_; }

    // One reply on `connection`; false when the connection is gone or does not take it.
    bool Reply(int connection, const std::string& text);
    void Close(int connection);
    bool IsOpen(int connection) const { return connections_.count(connection) > 0; }

private:
    struct Connection {
        int fd = -1;
        std::string received;
        std::unique_ptr<QSocketNotifier> notifier;
        std::unique_ptr<QTimer> deadline;
    };

    void acceptWaiting();
    void readFrom(int connection);
    // Hands every whole request received on `connection` to the handler; false when it was refused.
    bool takeRequests(int connection);
    void refuse(int connection, const std::string& why);

    Handler handler_;
    std::function<void(const std::string&)> diagnostic_;
    UserSocketLimits limits_;
    std::string path_;
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> accepting_;
    std::map<int, Connection> connections_;
    int nextConnection_ = 1;
};

}  // namespace tramel
