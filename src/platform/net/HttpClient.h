#pragma once
// The asynchronous HTTP(S) client of a transfer slot. One request at a time; its events arrive on the
// event loop in this order: headers, location change (for a redirect), data (any number of times), done.
// Redirects are never followed here: the location is announced and the caller decides. Certificates are
// verified; a body sent with a content encoding (gzip, deflate, br) is delivered decoded, and one whose
// compressed stream stops short has not arrived whole.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/ContentDecoder.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/SpooledBuffer.h"
#include "platform/net/TransferLimits.h"

namespace tramel {

class CookieJar;
class CurlMulti;

inline constexpr const char* kDefaultAgent = "Mozilla/3.0 (compatible)";
inline constexpr const char* kDefaultAccept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

enum class HttpMethod { Get, Head, Post };

// The bytes a request asks for; both ends count (bytes 0 to 99 are the first hundred).
struct RequestRange {
    std::int64_t begin = 0;
    std::optional<std::int64_t> end;  // open to the end of the document when absent
};

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string postData;  // the body of a POST (sent as a form)
    std::string referer;   // not sent when empty
    std::string user;      // basic authorisation when not empty
    std::string password;
    std::string proxyHost;  // no proxy when empty (the environment's proxy settings are not used)
    int proxyPort = 0;      // libcurl's default when 0
    std::optional<std::time_t> ifModifiedSince;
    std::optional<RequestRange> range;
    std::string agent = kDefaultAgent;
    std::string spillDir;  // where a large body spills (see SpooledBuffer)
    // A file of certificates (PEM) trusted instead of the system's, e.g. that of a local test server;
    // the system's when empty.
    std::string caFile;
    // The import's cookies: sent where their rules allow, and what the server sets is kept there. No
    // cookies are sent or kept without one.
    std::shared_ptr<CookieJar> cookies;
    TransferLimits limits;
};

struct HttpResult {
    bool completed = false;  // the exchange ended normally, whatever the status code says
    int statusCode = 0;      // 0 when no answer came
    std::string reason;      // the answer's reason phrase, or why the request failed
    std::int64_t received = 0;
    // The length of the (decoded) body: as announced, or for an encoded body that arrived whole its
    // decoded size; -1 when none is known.
    std::int64_t announced = -1;
    std::string finalUrl;
    std::string documentName;  // the last segment of the final URL's path, "document.htm" when empty
    std::optional<std::int64_t> retryAfter;  // seconds the server asked to wait (Retry-After), if it did
    bool tooLarge = false;                   // ended for passing the byte limit of the request
    bool unstorable = false;                 // ended because the received data could not be stored
};

class HttpClient : private CurlTransfer {
public:
    explicit HttpClient(CurlMulti& multi);
    ~HttpClient() override;

    std::function<void(std::int64_t announced)> onHeaders;
    std::function<void(const std::string& location)> onLocationChange;  // an absolute URL
    std::function<void(std::int64_t received)> onData;
    std::function<void(const HttpResult& result)> onDone;

    // Starts a request with a fresh receive buffer. Throws std::logic_error while one runs (Busy).
    void Start(HttpRequest request);
    using CurlTransfer::Abort;
    using CurlTransfer::Busy;

    const HttpRequest& Request() const { return request_; }
    std::string HostName() const;
    std::int64_t Announced() const { return announced_; }
    // Of the answer whose headers have arrived: its status code, and the first byte its Content-Range
    // names (none when it has no such header).
    int StatusCode() const { return status_; }
    std::optional<std::int64_t> ContentRangeStart() const { return rangeStart_; }
    // The body came with a content encoding: what is delivered are its decoded bytes.
    bool Encoded() const { return encoded_; }
    std::int64_t Received() const { return static_cast<std::int64_t>(body_->Size()); }
    // The body received so far; TakeBody hands it over (the client then has an empty one).
    SpooledBuffer& Body() { return *body_; }
    std::unique_ptr<SpooledBuffer> TakeBody();

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    // Adds decoded bytes to the body; false when they pass the byte limit or cannot be stored.
    bool Keep(std::string_view bytes);
    bool Decode(std::string_view coded);
    void HeaderLine(std::string_view line);
    void HeadersEnded();
    void Configure(CURL* easy);
    // The handle lets go of the last request's cookie jar.
    void LeaveCookieJar();
    void DeliverProgress() override;
    void DeliverDone(CURLcode code, const std::string& reason) override;

    HttpRequest request_;
    std::unique_ptr<SpooledBuffer> body_;
    curl_slist* headers_ = nullptr;
    // The answer as it arrives.
    int status_ = 0;
    std::string reasonPhrase_;
    bool encoded_ = false;
    std::string codings_;  // of the Content-Encoding lines
    std::unique_ptr<ContentDecoder> decoder_;
    bool chunked_ = false;
    bool framed_ = false;  // the end of the body is known (length, chunks, HTTP/2), not a closed connection
    std::int64_t announced_ = -1;
    std::string location_;
    std::optional<std::int64_t> rangeStart_;
    std::optional<std::int64_t> retryAfter_;
    bool headersDue_ = false;
    bool locationDue_ = false;
    std::int64_t reported_ = 0;  // the received count of the last data event
    bool bodyFailed_ = false;
    bool decodeFailed_ = false;
};

// The wait a Retry-After value asks for, in seconds from `now`: a number of seconds, or an HTTP date
// (a date in the past asks for none). Nothing for a value that is neither.
std::optional<std::int64_t> RetryAfterSeconds(std::string_view value, std::time_t now);

// The document name of a URL: the last segment of its path (query and fragment excluded),
// "document.htm" when that is empty.
std::string DocumentNameOfUrl(std::string_view url);

}  // namespace tramel
