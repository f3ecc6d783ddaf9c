#pragma once
// The connections each server has at once, and the entries that wait for a connection of their server.
// A waiting entry holds no slot: the work list goes on with the entries of other servers, and a waiting
// entry goes back to the head of the work list when its server frees a connection.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/LinkEntry.h"

namespace tramel {

class ServerSlots {
public:
    // The server an address connects to, as the network layer reads it (its login prefix aside); empty for
    // an address that names no server, which is never held back.
    static std::string ServerOf(std::string_view address);

    // Whether `server` has `limit` connections or more.
    bool Busy(const std::string& server, int limit) const;
    void Occupy(const std::string& server);
    // One connection of `server` ends; the entry that waited longest for it, if any, is taken out.
    std::optional<TLinkEntry> Release(const std::string& server);
    // `entry` waits for a connection of `server`.
    void Park(const std::string& server, TLinkEntry entry);
    // Every waiting entry of `server`, in the order they came, taken out.
    std::vector<TLinkEntry> TakeWaiting(const std::string& server);
    // Every waiting entry of every server, taken out: each server's in the order they came.
    std::vector<TLinkEntry> TakeAllWaiting();
    // Copies of every waiting entry, left waiting.
    std::vector<TLinkEntry> AllWaiting() const;
    int Waiting() const { return waiting_; }

private:
    struct Server {
        int connections = 0;
        std::deque<TLinkEntry> waiting;
    };
    std::unordered_map<std::string, Server> servers_;
    int waiting_ = 0;
};

}  // namespace tramel
