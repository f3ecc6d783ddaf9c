#pragma once
// The online message: once a day, at the first data of a run, the message service is asked for a news
// text; a new one is kept in "info.txt" in the program directory and shown with a button that opens its
// link. "show infotext" shows the kept one again. Only the window program asks: a run without windows
// has nobody to read the message.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "startup/OnlineReply.h"

namespace tramel {

class NetLoader;
class Prompter;
struct Session;

struct OnlineMessageContext {
    Session& session;  // the settings (the service's address, the last version), the program directory
    NetLoader& loader;
    Prompter& prompter;
    std::function<bool()> mainWindowClosing{};
    std::function<int()> connectionsInUse{};
    std::function<void()> messageStored{};  // "info.txt" holds a message now: "show infotext" can show it
    // The main window's `VisitMarquilCom`: opens `link`, or the maker's web site when it is empty.
    std::function<void(const std::string& link)> visitMarquilCom{};
    std::function<void(const std::string& reason)> diagnostic{};
    // How long the service may take to answer all of its reply.
    std::chrono::milliseconds timeLimit{std::chrono::seconds(30)};
};

class OnlineMessage {
public:
    explicit OnlineMessage(OnlineMessageContext context);

    // The first data of the run arrived: the check runs once the current event has been handled.
    void Start();
    // Asks the service, unless a message was fetched today or the single-file loader is busy, and
    // shows what it sends.
    void onlineCheck();
    // "show infotext": shows the kept message again; false when "info.txt" holds none.
    bool InfoTextButtonClick();
    // Whether "info.txt" is there to show again.
    bool HasKeptMessage() const;

    // Nothing is asked for a reply larger than this.
    static constexpr std::uint64_t kMaxReplyBytes = 64 * 1024;

private:
    std::string infoFile() const;
    std::optional<std::string> ask(const std::string& address, const std::string& version);
    bool mayShow() const;
    void keep(const OnlineReply& reply);
    void show(const OnlineReply& message);
    void note(const std::string& reason) const;

    OnlineMessageContext c_;
};

}  // namespace tramel
