#include "pages/browser/DropSocket.h"

#include "platform/BrowserHostRequests.h"
#include "platform/DropHandover.h"
#include "platform/UserSocket.h"
#include "platform/UserSocketServer.h"

namespace tramel {

namespace {

constexpr unsigned kNotTaken = 1;

}  // namespace

DropSocket::DropSocket(std::function<void(HandedOver)> handed,
                       std::function<void(const std::string&)> diagnostic)
    : handed_(std::move(handed)), diagnostic_(std::move(diagnostic)) {
    UserSocketLimits limits;
    limits.longestItem = kLongestHandover;
    server_ = std::make_unique<UserSocketServer>(
        [this](int connection, const std::string& topic, const std::string& item) {
            onRequest(connection, topic, item);
        },
        [this](const std::string& why) { diagnostic_("drop socket: " + why); }, limits);
}

DropSocket::~DropSocket() = default;

bool DropSocket::Listen(std::string& why) {
    const std::string path = UserSocketPath(kDropSocketName, why);
    return !path.empty() && server_->Listen(path, why);
}

void DropSocket::onRequest(int connection, const std::string& topic, const std::string& item) {
    std::string why = "unknown request " + topic;
    std::optional<HandedOver> handed = topic == kDropTopic ? ReadHandedLinks(item, why) : std::nullopt;
    if (!handed) {
        diagnostic_("drop socket: " + why);
        server_->Reply(connection, ErrorReply(kNotTaken));
        return;
    }
    server_->Reply(connection, "1");
    handed_(std::move(*handed));
}

}  // namespace tramel
