#pragma once
// Under "Robots", the robots.txt of each server of a run is fetched once, before the first entry of that
// server starts. The entries of a server whose file is not known yet wait here without a slot while the
// other servers' entries go on; once it is known they return to the work list. The fetch runs on the
// event loop like any transfer, with the same time limits, and at most 500 KiB of the file are read.
// Whatever the server does, the run goes on: a missing, broken, huge or silent file never stops it.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/LinkEntry.h"
#include "engine/RobotsBook.h"

namespace tramel {

class CurlMulti;
class HttpClient;
struct HttpResult;
struct TConfiguration;

struct RobotsGateContext {
    CurlMulti& multi;
    const TConfiguration& config;  // the proxy and the time limits
    RobotsBook& book;
    std::string caFile;                                  // see HttpRequest
    std::function<void(const std::string&)> diagnostic;  // why a file was not had
    // The entries that waited for the robots.txt of their server, in the order they came.
    std::function<void(std::vector<TLinkEntry>)> known;
};

class RobotsGate {
public:
    explicit RobotsGate(RobotsGateContext context);
    ~RobotsGate();
    RobotsGate(const RobotsGate&) = delete;
    RobotsGate& operator=(const RobotsGate&) = delete;

    enum class Pass { Go, Waits, Refused };
    // Whether `entry` may start now. One that Waits has been taken over (its server's file is being
    // fetched); one Refused must not be fetched.
    Pass Check(TLinkEntry& entry);
    // The entries that wait for a file.
    int Waiting() const { return waiting_; }
    // Every waiting entry, taken out; the fetches stop.
    std::vector<TLinkEntry> TakeAllWaiting();
    // Copies of the waiting entries, which go on waiting.
    std::vector<TLinkEntry> AllWaiting() const;

private:
    struct Fetch {
        std::unique_ptr<HttpClient> client;
        std::vector<TLinkEntry> waiting;
        int redirects = 0;
    };
    void start(const std::string& server, const std::string& url);
    void finished(const std::string& server, const HttpResult& result, const std::string& location);
    void learn(const std::string& server, RobotsRules rules);

    RobotsGateContext context_;
    std::unordered_map<std::string, Fetch> fetches_;
    int waiting_ = 0;
};

}  // namespace tramel
