#pragma once
// What the HTTP and FTP clients share: one reusable libcurl easy handle run by the program's CurlMulti,
// the hand-over of its events from libcurl's callbacks to the event loop, and abort.
//
// A client records what happened inside libcurl's callbacks and asks for delivery; CurlMulti calls
// Deliver() once libcurl has returned. Every handler may abort, restart or destroy the client: the
// delivery notices it (Still) and stops.
#include <curl/curl.h>

#include <QTimer>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/TransferLimits.h"

namespace tramel {

class CurlMulti;

// The reason text of a request ended by Abort().
inline constexpr const char* kAbortedReason = "Connection aborted on request";

class CurlTransfer {
public:
    // True from the start of a request until its done event has been delivered.
    bool Busy() const { return busy_; }
    // Ends the running request at once; its done event follows from the event loop with the reason
    // kAbortedReason, and no other event of it comes any more. Does nothing when no request runs.
    void Abort();

protected:
    explicit CurlTransfer(CurlMulti& multi);
    virtual ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // A handle reset to libcurl's defaults, with the options every request needs already set, `limits`
    // among them. Throws std::logic_error while a request runs.
    CURL* Prepare(const TransferLimits& limits);
    // Hands the prepared handle to libcurl; a failure becomes the done event with its reason.
    void Launch();
    // Ends the request now (before Launch, e.g. on a bad setting): the done event follows with `reason`.
    void FailEarly(std::string reason);
    // From a libcurl callback: there are events to deliver.
    void RequestDelivery();
    // From a write callback, before `held` received bytes grow by `more`: false when that would pass the
    // byte limit, and the callback must then refuse the data (the request ends with the limit as reason).
    bool Admit(std::uint64_t held, std::size_t more);
    // The request ended because the answer passed the byte limit.
    bool TooLarge() const { return tooLarge_; }
    // From a write callback with `bytes` just arrived: true when the run's bandwidth limit holds them back.
    // The callback then returns CURL_WRITEFUNC_PAUSE, and libcurl hands the same bytes again once the
    // transfer is resumed.
    bool HeldBack(std::size_t bytes);

    // Fires the progress events recorded so far (headers, data...). Between handler calls check Still().
    virtual void DeliverProgress() = 0;
    // Fires the done event; `code` is libcurl's result, `reason` a text for a failure (empty on success).
    virtual void DeliverDone(CURLcode code, const std::string& reason) = 0;

    // A snapshot taken before calling a handler; Still() tells whether the request is still the same
    // running one afterwards (not aborted, restarted or destroyed meanwhile).
    struct Token {
        std::weak_ptr<int> life;
        unsigned generation;
    };
    Token Watch() const { return {life_, generation_}; }
    static bool Still(const Token& token, const CurlTransfer* self) {
        return !token.life.expired() && self->generation_ == token.generation && self->running_;
    }

    CURL* Easy() const { return easy_; }

    // Calls an event handler through a copy, so that the handler may replace or destroy the original.
    template <typename Handler, typename... Args>
    static void Fire(const Handler& handler, const Args&... args) {
        if (Handler copy = handler) copy(args...);
    }

    char errorText_[CURL_ERROR_SIZE] = {};

private:
    friend class CurlMulti;
    void Finished(CURLcode code);  // from CurlMulti: libcurl ended the request
    void Deliver();                // from CurlMulti: after libcurl returned
    void EndWith(CURLcode code, std::string reason);
    std::string ReasonOf(CURLcode code) const;

    CurlMulti& multi_;
    CURL* easy_;
    std::shared_ptr<int> life_ = std::make_shared<int>();
    unsigned generation_ = 0;
    bool busy_ = false;      // until the done event is delivered
    bool running_ = false;   // libcurl works on it, or its events are still to be delivered
    bool attached_ = false;  // the handle is in the multi handle
    bool queued_ = false;
    bool heldBack_ = false;  // paused until the bandwidth budget lets its bytes through
    bool finished_ = false;
    CURLcode result_ = CURLE_OK;
    std::uint64_t maxBytes_ = 0;
    bool tooLarge_ = false;  // the answer passed the byte limit
    QTimer lateDone_;        // delivers the done event of an aborted or early-failed request
    CURLcode lateCode_ = CURLE_OK;
    std::string lateReason_;
};

}  // namespace tramel
