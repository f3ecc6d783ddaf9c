#pragma once
// The window program's end of the hand-over from the browser (DropHandover.h): it listens on the user's
// drop socket and passes each hand-over it can read to its owner.
#include <functional>
#include <memory>
#include <string>

#include "pages/browser/HandedLinks.h"

namespace tramel {

class UserSocketServer;

class DropSocket {
public:
    DropSocket(std::function<void(HandedOver)> handed, std::function<void(const std::string&)> diagnostic);
    ~DropSocket();

    // Listens on the drop socket; false, with the reason, when it cannot (another window program
    // listens there already, or there is no private runtime directory).
    bool Listen(std::string& why);

private:
    void onRequest(int connection, const std::string& topic, const std::string& item);

    std::function<void(HandedOver)> handed_;
    std::function<void(const std::string&)> diagnostic_;
    std::unique_ptr<UserSocketServer> server_;
};

}  // namespace tramel
