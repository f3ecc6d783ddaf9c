#pragma once
// Links the user sent from the browser (DropHandover.h): read from what the browser's helper hands over,
// and imported one after the other, each as if it had been dropped on the main window.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/import/DroppedLinks.h"

namespace tramel {

struct HandedOver {
    std::vector<DroppedLink> links;
    // The site's cookies for the first link's import, as lines of a Netscape cookies.txt.
    std::vector<std::string> cookies;
};

inline constexpr size_t kMostHandedLinks = 1000;

// The links (web and FTP addresses only; a title without control bytes, the address when it has none) and
// cookies of a hand-over; nothing, with the reason, when it is not one. Links and cookies that cannot be
// taken are left out.
std::optional<HandedOver> ReadHandedLinks(std::string_view json, std::string& why);

// Imports handed links one after the other after the current event: the next one starts only once the
// import of the one before has returned, questions and all. The cookies of a hand-over go with the import
// of its first link.
class HandedLinkQueue {
public:
    using ImportNow = std::function<void(const DroppedLink&, std::vector<std::string> cookies)>;
    explicit HandedLinkQueue(ImportNow importNow) : importNow_(std::move(importNow)) {}
    void Add(HandedOver handed);

private:
    struct Waiting {
        DroppedLink link;
        std::vector<std::string> cookies;
    };
    void next();

    ImportNow importNow_;
    std::deque<Waiting> waiting_;
    bool running_ = false;
};

}  // namespace tramel
