#pragma once
// The browser's helper program: the browser starts it for the extension and talks to it over its
// standard input and output (NativeMessaging.h). It serves the browser link's sockets
// (BrowserLinkWire.h) under the names the program knows the browser by, hands each request on to the
// extension and answers with what the extension says; the links the user sends from the browser are
// handed on to the window program.
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/NativeMessaging.h"
#include "platform/UserSocketServer.h"

namespace tramel {

struct BrowserHostLimits {
    int answerMs = 900;  // for the extension's answer; the program waits a second for the reply
    int saveMs = 20000;  // for a page to be saved: the program waits 5 s for the file, then 15 s more
    size_t longestFromBrowser = 64 * 1024 * 1024;  // a saved page comes as one message
};

struct BrowserHostContext {
    int fromBrowser = 0;                // the browser's pipe to the helper
    int toBrowser = 1;                  // the helper's pipe to the browser
    std::vector<std::string> services;  // the names the browser answers as
    std::function<void(const std::string&)> diagnostic;
    // Links the user sent from the browser (the extension's "send" object, as compact JSON).
    std::function<void(const std::string& links)> handOver;
    // The browser closed the pipe, or it cannot be followed any more: the helper's work is done.
    std::function<void()> ended;
    BrowserHostLimits limits{};
};

class BrowserHost {
public:
    explicit BrowserHost(BrowserHostContext context);
    ~BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // Serves every service name that is free; false, with the reason, when not one could be served.
    bool Start(std::string& why);

private:
    struct Pending {
        UserSocketServer* server = nullptr;
        int connection = 0;
        QJsonObject request;
        std::unique_ptr<QTimer> deadline;
    };

    void onRequest(UserSocketServer& server, int connection, const std::string& topic,
                   const std::string& item);
    void readBrowser();
    void onMessage(const QJsonObject& message);
    void answer(Pending& pending, const QJsonObject& message);
    void savePage(Pending& pending, const QJsonObject& message);
    void expire(int id);
    bool sendToBrowser(const QJsonObject& message);
    void end(const std::string& why);
    void note(const std::string& why) const;

    BrowserHostContext context_;
    std::vector<std::unique_ptr<UserSocketServer>> servers_;
    std::unique_ptr<QSocketNotifier> input_;
    NativeMessageReader reader_;
    std::map<int, Pending> pending_;
    int nextId_ = 1;
    bool ended_ = false;
};

}  // namespace tramel
