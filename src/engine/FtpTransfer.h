#pragma once
// One slot's FTP transfer: logs in (login of the entry, of the URL, or anonymous), receives a file or
// lists a directory into the local target, turns a listing into a page of links, and retries a request
// the server refused with "500" after a rest, in the same slot, while other transfers go on.
//
// A transfer that failed in any other way (an error reply, no connection, a missing file) leaves no
// empty or partial file where the document belongs, unless "SaveBroken" keeps a partial one.
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/HttpTransfer.h"
#include "engine/TDownload.h"
#include "platform/net/FtpClient.h"

namespace tramel {

struct TConfiguration;

struct FtpSettings {
    // Sent as the password of an anonymous login, in the form of an e-mail address as servers expect.
    std::string anonymousPassword = "tramel@example.com";
};

// What the client is asked for `record`, and where the document goes. `record.requestURL` is the bare
// address (no login prefix); the entry's login, when any, is in `record.user` and `record.password`.
struct FtpPlan {
    FtpRequest request;   // its localFile is the document's path
    std::string address;  // "ftp://" + host + path, without login: safe to show and log
};
FtpPlan PlanFtpRequest(const TDownload& record, const TConfiguration& config, const FtpSettings& settings);

// Where a file is received until it is complete: hidden, beside `local`.
std::filesystem::path PartialFileOf(const std::filesystem::path& local);

// Of the slot events it uses: headersArrived at every attempt (the time estimate starts again),
// progress with the size the server announced (-1 when none), status for the seconds rested before a
// retry and then "connecting..", done, and diagnostic.
class FtpTransfer : public SlotTransfer {
public:
    FtpTransfer(TransferContext& context, TransferEvents events, FtpSettings settings = {});
    ~FtpTransfer() override;

    // Starts the transfer of `record` (which must outlive it); `record.tries` counts its retries.
    void Start(TDownload& record) override;
    // Ends the request, or the rest before a retry; the done event follows from the event loop.
    void Abort() override;
    bool Busy() const;

private:
    void attempt();
    void FtpReqDone(const FtpResult& result);
    TransferOutcome Stored(const FtpResult& result);
    void keepOrDrop(const FtpResult& result);
    void rest();
    void onRestTick();
    static TransferOutcome Failure(std::string reason);
    void finishLater(TransferOutcome outcome);
    void finish(TransferOutcome outcome);

    TransferContext& context_;
    TransferEvents events_;
    FtpSettings settings_;
    std::unique_ptr<FtpClient> client_;
    TDownload* record_ = nullptr;
    FtpPlan plan_;
    std::filesystem::path partial_;  // where the client writes until the document is complete
    QTimer rest_;                    // ticks once a second while resting before a retry
    int rested_ = 0;
    bool resting_ = false;
    QTimer later_;  // delivers a done event that is known before any request runs
    TransferOutcome pending_;
};

}  // namespace tramel
