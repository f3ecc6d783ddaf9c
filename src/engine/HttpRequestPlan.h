#pragma once
// What the HTTP client is asked for a transfer record: the address and its login (a "user:pw|" prefix
// of the address, else the record's own), form data after "??" sent as POST, the referer by
// "AdressAsReferer", the date condition of its freshness, the proxy by "Proxies", the byte range still
// missing and the size limits. Pure: the slot transfer and the single-file loader both start from it.
#include <cstdint>
#include <optional>

#include "engine/TDownload.h"
#include "platform/net/HttpClient.h"

namespace tramel {

struct TConfiguration;

// Bytes of a document: `count` of them from `begin`.
struct ByteSpan {
    int64_t begin = 0;
    int64_t count = 0;
};

// `fromEnd`: for a range counted from the end of the document, the span a HEAD request found.
HttpRequest PlanHttpRequest(const TDownload& record, const TConfiguration& config,
                            std::optional<ByteSpan> fromEnd = std::nullopt);

}  // namespace tramel
