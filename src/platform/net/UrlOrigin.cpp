/*
 * Parses an address with libcurl and joins its lower-cased scheme and host with its port, giving a
 * plain string to compare.
 */
#include "platform/net/UrlOrigin.h"

#include <curl/curl.h>

#include <memory>

#include "platform/Ascii.h"

namespace tramel {
namespace {

std::string partOf(CURLU* url, CURLUPart which, unsigned flags) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK) return {};
    std::string part = text;
    curl_free(text);
    return part;
}

}  // namespace

std::string OriginOfUrl(std::string_view url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(),
                                CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return {};
    std::string scheme = partOf(parsed.get(), CURLUPART_SCHEME, 0);
    std::string host = partOf(parsed.get(), CURLUPART_HOST, 0);
    std::string port = partOf(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    // A missing port is let through: a scheme without a default port known to libcurl gives an
    // origin ending in a colon.
    if (scheme.empty() || host.empty()) return {};
    return LowerAscii(scheme) + "://" + LowerAscii(host) + ":" + port;
}

}  // namespace tramel
