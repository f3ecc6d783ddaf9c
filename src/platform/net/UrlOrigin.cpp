/*
 * Takes addresses apart with libcurl's URL parser and puts the pieces back together in one fixed
 * form, so that equal origins compare equal as text. Both public functions parse first and return
 * an empty string when that fails.
 */
#include "platform/net/UrlOrigin.h"

#include <curl/curl.h>

#include <memory>

#include "platform/Ascii.h"

namespace tramel {
namespace {

std::string partOf(CURLU* url, CURLUPart which, unsigned flags) {
    char* text = nullptr;
    // A missing part, such as an absent query, is reported by libcurl as an error and becomes an
    // empty string here.
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK) return {};
    std::string part = text;
    curl_free(text);
    return part;
}

using ParsedUrl = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

ParsedUrl parse(std::string_view url) {
    ParsedUrl parsed(curl_url(), &curl_url_cleanup);
    // The flag also admits schemes that libcurl cannot transfer itself.
    if (parsed && curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(),
                               CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        parsed.reset();
    return parsed;
}

}  // namespace

std::string OriginOfUrl(std::string_view url) {
    ParsedUrl parsed = parse(url);
    if (!parsed) return {};
    std::string scheme = partOf(parsed.get(), CURLUPART_SCHEME, 0);
    std::string host = partOf(parsed.get(), CURLUPART_HOST, 0);
    // The flag fills in the scheme's port when none is written: https gives 443.
    std::string port = partOf(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (scheme.empty() || host.empty()) return {};
    return LowerAscii(scheme) + "://" + LowerAscii(host) + ":" + port;
}

std::string PathAndQueryOfUrl(std::string_view url) {
    ParsedUrl parsed = parse(url);
    if (!parsed) return {};
    std::string path = partOf(parsed.get(), CURLUPART_PATH, 0);
    if (path.empty()) path = "/";
    const std::string query = partOf(parsed.get(), CURLUPART_QUERY, 0);
    return query.empty() ? path : path + "?" + query;
}

}  // namespace tramel
