/*
 * Counts each server's connections and keeps, in the same record, a first-in, first-out queue of
 * entries waiting for one. Each Release hands back at most one entry, which holds no connection
 * until Occupy is called again. The total in waiting_ must change with every queue.
 */
#include "engine/ServerSlots.h"

#include "platform/net/UrlOrigin.h"

namespace tramel {

std::string ServerSlots::ServerOf(std::string_view address) {
    return OriginOfUrl(address.substr(LoginPrefixEnd(address)));
}

bool ServerSlots::Busy(const std::string& server, int limit) const {
    // An address without a server is never limited; Occupy doesn't count it either.
    if (server.empty()) return false;
    auto found = servers_.find(server);
    return found != servers_.end() && found->second.connections >= limit;
}

void ServerSlots::Occupy(const std::string& server) {
    if (!server.empty()) ++servers_[server].connections;
}

std::optional<TLinkEntry> ServerSlots::Release(const std::string& server) {
    auto found = servers_.find(server);
    if (found == servers_.end()) return std::nullopt;
    Server& s = found->second;
    --s.connections;
    if (s.waiting.empty()) {
        // A record whose queue still holds entries stays even at zero connections, since erasing
        // it would lose them.
        if (s.connections < 1) servers_.erase(found);
        return std::nullopt;
    }
    TLinkEntry next = std::move(s.waiting.front());
    s.waiting.pop_front();
    --waiting_;
    return next;
}

void ServerSlots::Park(const std::string& server, TLinkEntry entry) {
    servers_[server].waiting.push_back(std::move(entry));
    ++waiting_;
}

std::vector<TLinkEntry> ServerSlots::TakeWaiting(const std::string& server) {
    std::vector<TLinkEntry> taken;
    auto found = servers_.find(server);
    if (found == servers_.end()) return taken;
    for (TLinkEntry& entry : found->second.waiting) taken.push_back(std::move(entry));
    // Moved-from entries still count in size(), so the subtraction must precede clear().
    waiting_ -= static_cast<int>(found->second.waiting.size());
    found->second.waiting.clear();
    return taken;
}

std::vector<TLinkEntry> ServerSlots::TakeAllWaiting() {
    std::vector<TLinkEntry> taken;
    // TakeWaiting empties queues but erases no record, which keeps this iteration valid.
    for (auto& [server, state] : servers_)
        for (TLinkEntry& entry : TakeWaiting(server)) taken.push_back(std::move(entry));
    return taken;
}

std::vector<TLinkEntry> ServerSlots::AllWaiting() const {
    std::vector<TLinkEntry> all;
    for (const auto& [server, state] : servers_)
        all.insert(all.end(), state.waiting.begin(), state.waiting.end());
    return all;
}

}  // namespace tramel
