#pragma once
// The one libcurl multi handle of the program, driven by the Qt event loop: libcurl tells which sockets
// to watch (QSocketNotifier) and when to wake it (a single-shot QTimer); every wake-up is one
// curl_multi_socket_action. All transfers share its connection cache, so connections are kept alive and
// reused, and HTTP/2 streams are multiplexed where a server offers it. No threads, no polling.
//
// The events of the transfers are delivered after libcurl has returned, never from inside a libcurl
// callback, so an event handler may abort any transfer, start new ones or run a nested event loop.
//
// libcurl looks at some of its limits only while it runs a transfer and sets no timer for them (the
// reply time of an FTP server is one), so every watched socket is also run once a second: a transfer
// waiting on a silent server then ends on its limit too.
//
// The run's bandwidth limit is one budget for all transfers (ReceiveBudget): a piece that finds it empty
// pauses its transfer (CURL_WRITEFUNC_PAUSE), and a timer resumes the paused ones in turn as it fills.
// libcurl's own per-handle rate option is not used: it is read when a transfer starts, so a new limit
// would not reach the running transfers, and it knows nothing of the others.
#include <curl/curl.h>

#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/net/ReceiveBudget.h"

class QSocketNotifier;

namespace tramel {

class CurlTransfer;

class CurlMulti {
public:
    CurlMulti();
    ~CurlMulti();  // every transfer using it must be gone by then
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // The bytes a second all transfers together may receive, asked for each piece that arrives, so that a
    // change takes effect at once, running transfers included; 0 (or none given): no limit.
    void SetReceiveLimit(std::function<std::int64_t()> bytesPerSecond);

private:
    friend class CurlTransfer;
    struct Watch;

    // For CurlTransfer.
    bool Add(CurlTransfer& transfer);
    void Remove(CurlTransfer& transfer);
    void Queue(CurlTransfer& transfer);  // the transfer has events to deliver
    void Forget(CurlTransfer& transfer);
    // From a write callback: true when `bytes` must wait for the bandwidth budget; the transfer is then
    // paused and resumed later.
    bool HoldBack(CurlTransfer& transfer, std::size_t bytes);

    static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int OnTimer(CURLM* multi, long timeoutMs, void* self);
    void WatchSocket(curl_socket_t socket, int what);
    void Act(curl_socket_t socket, int flags);
    void Nudge();
    void CollectFinished();
    void DeliverQueued();
    // Resumes the paused transfers in the order they paused, while the budget lets pieces through.
    void ResumeHeldBack();

    CURLM* multi_;
    QTimer timer_;
    QTimer nudge_;  // runs while sockets are watched
    // One per socket number libcurl has had watched, switched off while it watches none of that number.
    std::unordered_map<curl_socket_t, std::unique_ptr<Watch>> watches_;
    std::deque<CurlTransfer*> queued_;
    std::function<std::int64_t()> receiveLimit_;
    ReceiveBudget budget_;
    std::deque<CurlTransfer*> heldBack_;  // paused for the budget
    QTimer resume_;
};

}  // namespace tramel
