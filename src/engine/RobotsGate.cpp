#include "engine/RobotsGate.h"

#include <algorithm>

#include "config/Configuration.h"
#include "engine/HttpRequestPlan.h"
#include "engine/TDownload.h"
#include "platform/net/HttpClient.h"

namespace tramel {
namespace {

// The redirects a crawler follows to its robots.txt, even to other servers.
constexpr int kMostRedirects = 5;

}  // namespace

RobotsGate::RobotsGate(RobotsGateContext context) : context_(std::move(context)) {}

RobotsGate::~RobotsGate() = default;

RobotsGate::Pass RobotsGate::Check(TLinkEntry& entry) {
    switch (context_.book.Of(entry.address)) {
        case RobotsVerdict::Allowed:
            return Pass::Go;
        case RobotsVerdict::Disallowed:
            return Pass::Refused;
        case RobotsVerdict::Unknown:
            break;
    }
    const std::string server = RobotsBook::ServerOf(entry.address);
    const bool first = !fetches_.contains(server);
    fetches_[server].waiting.push_back(std::move(entry));
    ++waiting_;
    if (first) start(server, RobotsBook::FileOf(server));
    return Pass::Waits;
}

void RobotsGate::start(const std::string& server, const std::string& url) {
    Fetch& fetch = fetches_[server];
    if (!fetch.client) fetch.client = std::make_unique<HttpClient>(context_.multi);
    TDownload record;
    record.requestURL = url;
    HttpRequest request = PlanHttpRequest(record, context_.config);
    request.caFile = context_.caFile;
    request.limits.maxBytes = std::min<std::uint64_t>(request.limits.maxBytes, kRobotsMaxBytes);
    auto location = std::make_shared<std::string>();
    fetch.client->onLocationChange = [location](const std::string& next) { *location = next; };
    // The client lets its done handler restart it (a redirect) or destroy it (the fetch is over).
    fetch.client->onDone = [this, server, location](const HttpResult& result) {
        finished(server, result, *location);
    };
    fetch.client->Start(std::move(request));
}

void RobotsGate::finished(const std::string& server, const HttpResult& result, const std::string& location) {
    Fetch& fetch = fetches_[server];
    const std::string file = RobotsBook::FileOf(server);
    const int status = result.statusCode;
    if (status >= 300 && status < 400 && !location.empty() && fetch.redirects < kMostRedirects) {
        ++fetch.redirects;
        return start(server, location);
    }
    if (status >= 200 && status < 300 && (result.completed || result.tooLarge))
        return learn(server, RobotsRules::Parse(fetch.client->Body().ReadAll()));
    // Missing (4xx) it allows everything. A server error or no answer would ask a strict crawler to keep
    // off the whole server; here the run never stops for its robots.txt, so everything is allowed, and
    // the log says why.
    const std::string why = result.completed ? std::to_string(status) + " " + result.reason : result.reason;
    if (status < 400 || status >= 500)
        context_.diagnostic("robots.txt not had, everything allowed: " + file + ": " + why);
    learn(server, RobotsRules());
}

void RobotsGate::learn(const std::string& server, RobotsRules rules) {
    context_.book.Learn(server, std::move(rules));
    auto found = fetches_.find(server);
    std::vector<TLinkEntry> entries = std::move(found->second.waiting);
    waiting_ -= static_cast<int>(entries.size());
    fetches_.erase(found);
    context_.known(std::move(entries));
}

std::vector<TLinkEntry> RobotsGate::TakeAllWaiting() {
    std::vector<TLinkEntry> taken;
    for (auto& [server, fetch] : fetches_)
        for (TLinkEntry& entry : fetch.waiting) taken.push_back(std::move(entry));
    fetches_.clear();
    waiting_ = 0;
    return taken;
}

std::vector<TLinkEntry> RobotsGate::AllWaiting() const {
    std::vector<TLinkEntry> copies;
    for (const auto& [server, fetch] : fetches_)
        copies.insert(copies.end(), fetch.waiting.begin(), fetch.waiting.end());
    return copies;
}

}  // namespace tramel
