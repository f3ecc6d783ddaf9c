#include "platform/net/FtpClient.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Ascii.h"

namespace tramel {

namespace {

// A host name taken from an address must not be able to change what the URL built from it means.
bool IsPlainHost(std::string_view host) {
    // In "a@b" the part before the @ would become a user name, and a colon would start a port.
    // Refusing colons and brackets also rules out IPv6 literals.
    if (host.empty()) return false;
    for (unsigned char c : host)
        if (c <= ' ' || c == 0x7f ||
            std::string_view("/\\@?#[]%:").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return true;
}

// Percent-encodes what a URL path cannot hold as it is; the names on the host are plain text.
std::string EscapePath(std::string_view path) {
    // Neither %, ? nor # is kept, so "a#1?.txt" becomes "a%231%3F.txt" and stays one file name
    // instead of being cut at the #.
    static constexpr std::string_view kKept = "/-._~!$&'()*+,;=:@";
    std::string escaped;
    for (unsigned char c : path) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) ||
            kKept.find(static_cast<char>(c)) != std::string_view::npos) {
            escaped += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            escaped += hex;
        }
    }
    return escaped;
}

// An empty directory becomes "/", since the slash put in front also satisfies the second check;
// "pub" becomes "/pub/".
std::string WithSlashes(std::string directory) {
    if (!directory.starts_with('/')) directory.insert(directory.begin(), '/');
    if (!directory.ends_with('/')) directory += '/';
    return directory;
}

// Gives 550 for "550 No such file." and 0 for a reply that is too short or does not begin with a
// number.
int ReplyCode(std::string_view reply) {
    return reply.size() >= 3 ? std::atoi(std::string(reply.substr(0, 3)).c_str()) : 0;
}

}  // namespace

FtpClient::FtpClient(CurlMulti& multi) : CurlTransfer(multi), received_(std::make_unique<SpooledBuffer>()) {}

FtpClient::~FtpClient() = default;

void FtpClient::Start(FtpRequest request) {
    // Goes first because it throws while a request runs, before anything of that request is
    // overwritten.
    CURL* easy = Prepare(request.limits);
    request_ = std::move(request);
    received_ = std::make_unique<SpooledBuffer>(request_.localFile.parent_path(), 0);
    // Cleared before the checks below, or a request that fails early would report the reply code
    // of the one before it.
    lastReply_.clear();
    reported_ = 0;
    bool listing = request_.action == FtpAction::List;
    if (!IsPlainHost(request_.host) || request_.port <= 0 || request_.port > 65535)
        return FailEarly("Invalid host name or port: " + request_.host);
    // Without a name the URL would end in a slash, which libcurl takes as a request for a listing.
    if (!listing && request_.fileName.empty()) return FailEarly("No file name given");
    std::string path = WithSlashes(request_.directory) + (listing ? "" : request_.fileName);
    Configure(easy, "ftp://" + request_.host + ":" + std::to_string(request_.port) + EscapePath(path));
    Launch();
}

void FtpClient::Configure(CURL* easy, const std::string& url) {
    // libcurl copies the strings it is given here, so the temporary URL need not outlive the call.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    if (!request_.user.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, request_.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, request_.password.c_str());
    }
    // Names only: every line of the listing is then a name a link can point to.
    if (request_.action == FtpAction::List) curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FtpClient::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &FtpClient::OnReply);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
}

size_t FtpClient::OnData(char* data, size_t size, size_t count, void* self) {
    auto* client = static_cast<FtpClient*>(self);
    if (client->HeldBack(size * count)) return CURL_WRITEFUNC_PAUSE;
    if (!client->Admit(client->received_->Size(), size * count)) return 0;
    if (!client->received_->Append(std::string_view(data, size * count))) return 0;
    client->RequestDelivery();
    return size * count;
}

// libcurl hands the server's replies to the header function, line by line.
size_t FtpClient::OnReply(char* data, size_t size, size_t count, void* self) {
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    // Of a reply such as "226-Statistics" followed by "226 Done", just the second line is kept.
    // The length check also guards the look at line[3].
    bool last = line.size() >= 4 && ReplyCode(line) >= 100 && line[3] == ' ';  // not a continued reply
    if (last) static_cast<FtpClient*>(self)->lastReply_ = line;
    // The full count is returned although the line end was cut off the view, as any other number
    // would break off the transfer.
    return size * count;
}

std::int64_t FtpClient::ServerSize() const {
    // libcurl answers -1 for an unknown size, which becomes 0 here, the same as for an empty file.
    curl_off_t size = -1;
    curl_easy_getinfo(Easy(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return size > 0 ? size : 0;
}

void FtpClient::DeliverProgress() {
    std::int64_t received = static_cast<std::int64_t>(received_->Size());
    if (received == reported_) return;
    // Noted before the handler is called, because the handler may destroy the client.
    reported_ = received;
    Fire(onProgress, received);
}

void FtpClient::DeliverDone(CURLcode code, const std::string& reason) {
    FtpResult result;
    result.completed = code == CURLE_OK;
    result.replyCode = ReplyCode(lastReply_);
    // A storage failure is looked at first: the last reply then tells nothing about the disk. Next
    // come the server's own words, on success or for a code from 400 up; a transfer cut off after
    // a "150" reply gets libcurl's reason.
    if (code == CURLE_WRITE_ERROR && !received_->Error().empty()) {
        result.message = "The received data cannot be stored: " + received_->Error();
    } else if (result.completed || result.replyCode >= 400) {
        result.message = lastReply_;
    } else {
        result.message = reason;
    }
    result.received = static_cast<std::int64_t>(received_->Size());
    // What arrived is kept even when the transfer broke off; nothing is written when nothing came.
    if (result.completed || result.received > 0) {
        // A file that arrived whole but cannot be put in place counts as not completed, though
        // received still tells how much came.
        try {
            received_->MoveTo(request_.localFile);
        } catch (const std::filesystem::filesystem_error& error) {
            result.completed = false;
            result.message = std::string("The received data cannot be stored: ") + error.what();
        }
    }
    // Stays the last step, with the result in a local variable, since the handler may destroy the
    // client.
    Fire(onDone, result);
}

}  // namespace tramel
