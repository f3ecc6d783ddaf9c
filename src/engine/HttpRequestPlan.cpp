/*
 * Fills in an HTTP request from a transfer record and the configuration. The address is settled
 * first, because the form data is then cut from the URL that remains once a login is removed.
 * Referer, date condition, proxy, range and limits follow independently of each other.
 */
#include "engine/HttpRequestPlan.h"

#include <cstdlib>

#include "config/Configuration.h"
#include "engine/LinkEntry.h"
#include "engine/NetLimits.h"

namespace tramel {
namespace {

void setAddressAndLogin(HttpRequest& request, const TDownload& record) {
    // A login in the address wins as a whole; the record's user and password are then not used.
    if (std::optional<AddressLogin> login = SplitLogin(record.requestURL)) {
        request.url = login->url;
        request.user = login->user;
        request.password = login->password;
    } else {
        request.url = record.requestURL;
        request.user = record.user;
        request.password = record.password;
    }
}

// Text after "??" is a form's data: it is posted to the address before it.
void splitFormData(HttpRequest& request) {
    size_t post = request.url.find("??");
    if (post == std::string::npos) return;
    request.postData = request.url.substr(post + 2);
    request.url.erase(post);
    request.method = HttpMethod::Post;
}

}  // namespace

HttpRequest PlanHttpRequest(const TDownload& record, const TConfiguration& config,
                            std::optional<ByteSpan> fromEnd) {
    HttpRequest request;
    setAddressAndLogin(request, record);
    splitFormData(request);
    if (config.AdressAsReferer) request.referer = record.referer;
    request.ifModifiedSince = record.freshness.ConditionDate();
    if (config.Proxies) {
        request.proxyHost = config.HTTPProxy;
        request.proxyPort = std::atoi(config.HTTPProxyPort.c_str());
    }
    if (record.remaining != 0) {
        // Range ends are inclusive: ask for exactly the bytes still missing.
        ByteSpan span = fromEnd.value_or(ByteSpan{record.saved, record.remaining});
        // With 1000 bytes saved and 500 remaining this asks for 1000 to 1499.
        request.range = RequestRange{span.begin, span.begin + span.count - 1};
    }
    request.limits = DocumentLimits(config);
    return request;
}

}  // namespace tramel
