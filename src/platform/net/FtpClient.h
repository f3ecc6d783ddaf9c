#pragma once
// The asynchronous FTP client of a transfer slot: receives one file, or lists a directory (names only,
// one per line), into a local file. Events arrive on the event loop: progress (any number of times),
// then done. The local file is written under a temporary name beside it and renamed into place.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/CurlTransfer.h"
#include "platform/net/SpooledBuffer.h"
#include "platform/net/TransferLimits.h"

namespace tramel {

class CurlMulti;

enum class FtpAction { Receive, List };

struct FtpRequest {
    FtpAction action = FtpAction::Receive;
    std::string host;
    int port = 21;
    std::string user;  // libcurl's anonymous login when empty
    std::string password;
    std::string directory;  // on the host, e.g. "/pub/"; the root when empty
    std::string fileName;   // on the host; not used for a listing
    std::filesystem::path localFile;
    TransferLimits limits;  // a listing's byte limit bounds the names it may hold
};

struct FtpResult {
    bool completed = false;
    int replyCode = 0;  // of the server's last reply, 0 when none came
    // The server's last reply ("226 Transfer complete.", "550 No such file."), whose first word is its
    // code; for a failure the server did not report, the reason in words.
    std::string message;
    std::int64_t received = 0;
};

class FtpClient : private CurlTransfer {
public:
    explicit FtpClient(CurlMulti& multi);
    ~FtpClient() override;

    std::function<void(std::int64_t received)> onProgress;
    std::function<void(const FtpResult& result)> onDone;

    // Throws std::logic_error while a request runs (Busy).
    void Start(FtpRequest request);
    using CurlTransfer::Abort;
    using CurlTransfer::Busy;

    const FtpRequest& Request() const { return request_; }
    // The size of the file as the server reported it; 0 when it did not.
    std::int64_t ServerSize() const;

private:
    static size_t OnData(char* data, size_t size, size_t count, void* self);
    static size_t OnReply(char* data, size_t size, size_t count, void* self);
    void Configure(CURL* easy, const std::string& url);
    void DeliverProgress() override;
    void DeliverDone(CURLcode code, const std::string& reason) override;

    FtpRequest request_;
    std::unique_ptr<SpooledBuffer> received_;  // spills at once, beside the local file
    std::string lastReply_;
    std::int64_t reported_ = 0;
};

}  // namespace tramel
