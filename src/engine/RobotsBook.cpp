/*
 * Keeps robots.txt rules by server and answers whether an address may be fetched. Learn stores a
 * server's rules; Of reduces an address to its server key, looks that up and matches the path and
 * query, giving Unknown until the server is learnt. Refuses turns only a Disallowed into a
 * refusal. One mutex guards both the rules and the refusals already noted.
 */
#include "engine/RobotsBook.h"

#include "engine/Diagnostics.h"
#include "engine/LinkEntry.h"
#include "platform/Ascii.h"
#include "platform/net/UrlOrigin.h"

namespace tramel {
namespace {

// The address as the request names it: without its login prefix and a form's data ("??...").
std::string_view Requested(std::string_view address) {
    address.remove_prefix(LoginPrefixEnd(address));
    return address.substr(0, address.find("??"));
}

}  // namespace

std::string RobotsBook::ServerOf(std::string_view address) {
    const std::string_view requested = Requested(address);
    if (!StartsWithNoCase(requested, "http://") && !StartsWithNoCase(requested, "https://")) return {};
    return OriginOfUrl(requested);
}

std::string RobotsBook::FileOf(const std::string& server) {
    return server + "/robots.txt";
}

RobotsVerdict RobotsBook::Of(std::string_view address) const {
    const std::string server = ServerOf(address);
    if (server.empty()) return RobotsVerdict::Allowed;
    std::lock_guard lock(mutex_);
    const auto found = servers_.find(server);
    if (found == servers_.end()) return RobotsVerdict::Unknown;
    if (found->second.AllowsAll()) return RobotsVerdict::Allowed;
    return found->second.Allows(PathAndQueryOfUrl(Requested(address))) ? RobotsVerdict::Allowed
                                                                       : RobotsVerdict::Disallowed;
}

bool RobotsBook::Refuses(std::string_view address) {
    // Of takes the mutex itself, so it has to return before the lock below: std::mutex is not
    // recursive.
    if (Of(address) != RobotsVerdict::Disallowed) return false;
    const std::string logged = LoggedAddress(address);
    {
        std::lock_guard lock(mutex_);
        if (!noted_.insert(logged).second) return true;
    }
    if (!note_) return true;
    std::string text = "robots.txt disallows " + logged + ": not followed";
    // Runs outside the lock, so a note that asks the book again cannot deadlock.
    QMetaObject::invokeMethod(&home_, [note = note_, text = std::move(text)] { note(text); });
    return true;
}

void RobotsBook::Learn(const std::string& server, RobotsRules rules) {
    std::lock_guard lock(mutex_);
    servers_.insert_or_assign(server, std::move(rules));
}

void RobotsBook::Forget() {
    std::lock_guard lock(mutex_);
    servers_.clear();
    // Cleared with the rules, so the next run notes its refusals afresh.
    noted_.clear();
}

}  // namespace tramel
