#include "platform/net/HttpClient.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/Ascii.h"
#include "platform/net/CookieJar.h"

namespace tramel {

namespace {

// An HTTP date (RFC 9110 IMF-fixdate), independent of the locale.
std::string HttpDate(std::time_t time) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// A header value without the blanks around it and without the line end libcurl hands over with it.
std::string_view Trimmed(std::string_view text) {
    return Trim(text, " \t", " \t\r\n");
}

bool IsField(std::string_view line, std::string_view name) {
    return line.size() > name.size() && line[name.size()] == ':' && StartsWithNoCase(line, name);
}

// The first byte of a Content-Range value ("bytes 100-199/200"); none when it names no range.
std::optional<std::int64_t> RangeStart(std::string_view value) {
    constexpr std::string_view kUnit = "bytes ";
    if (value.size() <= kUnit.size() || !StartsWithNoCase(value, kUnit)) return {};
    value.remove_prefix(kUnit.size());
    std::int64_t start = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), start);
    if (error != std::errc() || end == value.data() || end == value.data() + value.size() || *end != '-')
        return {};
    return start;
}

// `reference` (absolute, or relative to `base`) as an absolute URL, the way a browser reads a Location;
// empty when it cannot be one.
std::string ResolvedUrl(const std::string& base, const std::string& reference) {
    std::string resolved;
    CURLU* url = curl_url();
    char* text = nullptr;
    if (curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK) {
        resolved = text;
        curl_free(text);
    }
    curl_url_cleanup(url);
    return resolved;
}

}  // namespace

std::optional<std::int64_t> RetryAfterSeconds(std::string_view value, std::time_t now) {
    constexpr std::int64_t kLongest = 366LL * 24 * 3600;  // longer means never; kept small for the sums
    bool digits = !value.empty() && value.size() <= 12 &&
                  value.find_first_not_of("0123456789") == std::string_view::npos;
    if (digits) return std::min<std::int64_t>(std::stoll(std::string(value)), kLongest);
    std::time_t date = curl_getdate(std::string(value).c_str(), nullptr);
    if (date < 0) return std::nullopt;
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(date) - now, 0, kLongest);
}

std::string DocumentNameOfUrl(std::string_view url) {
    std::size_t scheme = url.find("://");
    std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    std::size_t end = url.find_first_of("?#", start);
    std::string_view rest = url.substr(start, end == std::string_view::npos ? url.npos : end - start);
    std::size_t slash = rest.rfind('/');
    std::string_view name = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    return name.empty() ? "document.htm" : std::string(name);
}

HttpClient::HttpClient(CurlMulti& multi) : CurlTransfer(multi), body_(std::make_unique<SpooledBuffer>()) {}

HttpClient::~HttpClient() {
    // The request's jar may go with it: the handle lets go of it first.
    LeaveCookieJar();
    curl_slist_free_all(headers_);
}

void HttpClient::LeaveCookieJar() {
    if (!request_.cookies || Busy()) return;
    // libcurl keeps the cookie engine's switch as a list of files to read, which neither a reset nor the
    // shared jar frees; while the jar is still attached it is only let go of.
    curl_easy_setopt(Easy(), CURLOPT_COOKIEFILE, nullptr);
    curl_easy_setopt(Easy(), CURLOPT_SHARE, nullptr);
}

void HttpClient::Start(HttpRequest request) {
    LeaveCookieJar();
    CURL* easy = Prepare(request.limits);
    request_ = std::move(request);
    body_ = std::make_unique<SpooledBuffer>(request_.spillDir);
    status_ = 0;
    reasonPhrase_.clear();
    encoded_ = framed_ = chunked_ = false;
    codings_.clear();
    decoder_.reset();
    announced_ = -1;
    location_.clear();
    rangeStart_.reset();
    retryAfter_.reset();
    headersDue_ = locationDue_ = bodyFailed_ = decodeFailed_ = false;
    reported_ = 0;
    Configure(easy);
    Launch();
}

void HttpClient::Configure(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_2TLS});
    // A range counts bytes of the representation sent: of a compressed one they are not the document's,
    // so a range asks for the document as it is (an answer compressed anyway is still decoded). The body
    // comes as it was sent and is decoded here, where a compressed stream that stops short is noticed.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, request_.range ? "identity" : kAcceptedCodings);
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    if (!request_.user.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, long{CURLAUTH_BASIC});
        curl_easy_setopt(easy, CURLOPT_USERNAME, request_.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, request_.password.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_PROXY, request_.proxyHost.c_str());
    if (request_.proxyPort > 0) curl_easy_setopt(easy, CURLOPT_PROXYPORT, long{request_.proxyPort});
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (!request_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request_.caFile.c_str());
    if (request_.cookies) {
        curl_easy_setopt(easy, CURLOPT_SHARE, request_.cookies->Share());
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // the shared jar in use; no file is read
    }

    curl_slist_free_all(std::exchange(headers_, nullptr));
    headers_ = curl_slist_append(headers_, (std::string("Accept: ") + kDefaultAccept).c_str());
    // libcurl formats its own User-Agent and Referer lines anew for every request, a character at a time;
    // given as header lines they are only copied. A proxy's CONNECT carries the user agent of the option
    // alone, so with a proxy the option stays.
    if (request_.proxyHost.empty() && !request_.agent.empty())
        headers_ = curl_slist_append(headers_, ("User-Agent: " + request_.agent).c_str());
    else
        curl_easy_setopt(easy, CURLOPT_USERAGENT, request_.agent.c_str());
    if (!request_.referer.empty())
        headers_ = curl_slist_append(headers_, ("Referer: " + request_.referer).c_str());
    // No 100-continue round trip before a POST body. Only a POST gets the line: libcurl looks through
    // the list for each of its own headers, dozens of times per request.
    if (request_.method == HttpMethod::Post) headers_ = curl_slist_append(headers_, "Expect:");
    // Sent as a plain header: libcurl's own time condition would drop a body the server chose to send.
    if (request_.ifModifiedSince)
        headers_ = curl_slist_append(headers_,
                                     ("If-Modified-Since: " + HttpDate(*request_.ifModifiedSince)).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);

    if (request_.range) {
        std::string range = std::to_string(request_.range->begin) + "-";
        if (request_.range->end) range += std::to_string(*request_.range->end);
        curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    }
    if (request_.method == HttpMethod::Head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    if (request_.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request_.postData.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request_.postData.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClient::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
}

size_t HttpClient::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* client = static_cast<HttpClient*>(self);
    const std::string_view piece(data, size * count);
    if (client->HeldBack(piece.size())) return CURL_WRITEFUNC_PAUSE;
    // Refused, libcurl ends the request with a write error.
    if (!(client->decoder_ ? client->Decode(piece) : client->Keep(piece))) return 0;
    client->RequestDelivery();
    return piece.size();
}

bool HttpClient::Keep(std::string_view bytes) {
    if (!Admit(body_->Size(), bytes.size())) return false;
    if (body_->Append(bytes)) return true;
    bodyFailed_ = true;
    return false;
}

bool HttpClient::Decode(std::string_view coded) {
    if (decoder_->Feed(coded, [this](std::string_view decoded) { return Keep(decoded); })) return true;
    decodeFailed_ = !decoder_->Error().empty();  // else the body refused what was decoded
    return false;
}

size_t HttpClient::OnHeader(char* data, size_t size, size_t count, void* self) {
    static_cast<HttpClient*>(self)->HeaderLine(std::string_view(data, size * count));
    return size * count;
}

void HttpClient::HeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {  // a status line starts every answer, interim ones too
        std::size_t code = line.find(' ');
        status_ = code == line.npos ? 0 : std::atoi(std::string(line.substr(code + 1, 3)).c_str());
        std::size_t phrase = code == line.npos ? line.npos : line.find(' ', code + 1);
        reasonPhrase_ = phrase == line.npos ? "" : std::string(Trimmed(line.substr(phrase + 1)));
        encoded_ = chunked_ = false;
        codings_.clear();
        location_.clear();
        rangeStart_.reset();
    } else if (IsField(line, "Transfer-Encoding")) {
        chunked_ = ContainsNoCase(line, "chunked");
    } else if (IsField(line, "Content-Range")) {
        rangeStart_ = RangeStart(Trimmed(line.substr(line.find(':') + 1)));
        retryAfter_.reset();
    } else if (IsField(line, "Retry-After")) {
        retryAfter_ = RetryAfterSeconds(Trimmed(line.substr(line.find(':') + 1)), std::time(nullptr));
    } else if (IsField(line, "Location")) {
        location_ = Trimmed(line.substr(line.find(':') + 1));
    } else if (IsField(line, "Content-Encoding")) {
        if (!codings_.empty()) codings_ += ", ";
        codings_ += Trimmed(line.substr(line.find(':') + 1));
        encoded_ = ContentDecoder::Encodes(codings_);
    } else if (Trimmed(line).empty() && status_ >= 200) {
        HeadersEnded();
    }
}

void HttpClient::HeadersEnded() {
    curl_off_t length = -1;
    curl_easy_getinfo(Easy(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    announced_ = encoded_ ? -1 : length;  // the length of an encoded body says nothing of the decoded one
    if (encoded_) decoder_ = std::make_unique<ContentDecoder>(codings_);
    long version = 0;
    curl_easy_getinfo(Easy(), CURLINFO_HTTP_VERSION, &version);
    // libcurl fails a body that ends before its length, its last chunk or its HTTP/2 stream end.
    framed_ = length >= 0 || chunked_ || version >= CURL_HTTP_VERSION_2_0;
    if (announced_ > 0) body_->Reserve(static_cast<std::uint64_t>(announced_));
    if (status_ >= 300 && status_ < 400 && !location_.empty()) {
        std::string resolved = ResolvedUrl(request_.url, location_);
        if (!resolved.empty()) location_ = resolved;  // else as the server wrote it
        locationDue_ = true;
    }
    headersDue_ = true;
    RequestDelivery();
}

std::string HttpClient::HostName() const {
    std::string host;
    CURLU* url = curl_url();
    char* part = nullptr;
    if (curl_url_set(url, CURLUPART_URL, request_.url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(url);
    return host;
}

std::unique_ptr<SpooledBuffer> HttpClient::TakeBody() {
    return std::exchange(body_, std::make_unique<SpooledBuffer>(request_.spillDir));
}

void HttpClient::DeliverProgress() {
    Token token = Watch();
    if (std::exchange(headersDue_, false)) {
        Fire(onHeaders, announced_);
        if (!Still(token, this)) return;
    }
    if (std::exchange(locationDue_, false)) {
        Fire(onLocationChange, location_);
        if (!Still(token, this)) return;
    }
    if (Received() != reported_) {
        reported_ = Received();
        Fire(onData, reported_);
    }
}

void HttpClient::DeliverDone(CURLcode code, const std::string& reason) {
    HttpResult result;
    // libcurl counts a body whole by its framing; a compressed stream must reach its own end as well.
    const bool cutInStream = code == CURLE_OK && decoder_ && !decoder_->Finish();
    result.completed = code == CURLE_OK && !cutInStream;
    result.statusCode = status_;
    if (result.completed) {
        result.reason = reasonPhrase_;
    } else if (cutInStream || (code == CURLE_WRITE_ERROR && decodeFailed_)) {
        result.reason = decoder_->Error();
    } else if (code == CURLE_WRITE_ERROR && bodyFailed_) {
        result.reason = "The received data cannot be stored: " + body_->Error();
    } else {
        result.reason = reason;
    }
    result.received = Received();
    result.announced = announced_;
    // An encoded body that arrived whole is the complete document: its decoded size is its length.
    if (result.completed && encoded_ && framed_) result.announced = result.received;
    char* url = nullptr;
    curl_easy_getinfo(Easy(), CURLINFO_EFFECTIVE_URL, &url);
    result.finalUrl = url ? url : request_.url;
    result.documentName = DocumentNameOfUrl(result.finalUrl);
    result.retryAfter = retryAfter_;
    result.tooLarge = TooLarge();
    result.unstorable = code == CURLE_WRITE_ERROR && bodyFailed_;
    Fire(onDone, result);
}

}  // namespace tramel
