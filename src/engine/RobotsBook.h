#pragma once
// What the run knows of its servers' robots.txt: the rules of each server whose file has been fetched
// (or could not be had), kept until the run ends. The scheduler asks before an entry starts, and the
// link follower before it follows a link, which then gets a placeholder or its absolute address like any
// link the settings keep from being followed. It may be asked from any thread.
#include <QObject>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/RobotsRules.h"

namespace tramel {

enum class RobotsVerdict { Unknown, Allowed, Disallowed };

class RobotsBook {
public:
    // `note` hears the first refusal of each address, for the diagnostic log, on the thread that made
    // the book whichever thread asked.
    explicit RobotsBook(std::function<void(const std::string&)> note = {}) : note_(std::move(note)) {}

    // The server whose robots.txt speaks for `address` (scheme, host and port; its login prefix aside);
    // empty for an address robots.txt does not concern (not http or https).
    static std::string ServerOf(std::string_view address);
    // The address of the robots.txt of `server`.
    static std::string FileOf(const std::string& server);

    // Whether `address` may be fetched; Unknown while its server's file is not known.
    RobotsVerdict Of(std::string_view address) const;
    // The link follower's question: whether robots.txt is known to keep `address` from the crawler.
    // The first refusal of an address is noted.
    bool Refuses(std::string_view address);
    void Learn(const std::string& server, RobotsRules rules);
    // The run has ended: its servers are asked again in the next one.
    void Forget();

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, RobotsRules> servers_;
    std::unordered_set<std::string> noted_;
    std::function<void(const std::string&)> note_;
    QObject home_;  // of the thread that made the book; what is queued for it goes with the book
};

}  // namespace tramel
