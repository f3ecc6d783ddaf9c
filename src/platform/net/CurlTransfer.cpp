#include "platform/net/CurlTransfer.h"

#include <cstring>
#include <stdexcept>

#include "platform/net/CurlMulti.h"

namespace tramel {
namespace {

// A limit of 0 would switch libcurl's check off: every wait keeps a limit of at least a second.
long AtLeastOne(long value) {
    return value < 1 ? 1L : value;
}

void ApplyLimits(CURL* easy, const TransferLimits& limits) {
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, AtLeastOne(limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, AtLeastOne(limits.lowSpeedBytes));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, AtLeastOne(limits.lowSpeedTime.count()));
    curl_easy_setopt(easy, CURLOPT_FTP_RESPONSE_TIMEOUT, AtLeastOne(limits.responseTimeout.count()));
    // Refuses an announced size over the limit before any byte arrives; Admit counts what does arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
}

}  // namespace

CurlTransfer::CurlTransfer(CurlMulti& multi) : multi_(multi), easy_(curl_easy_init()) {
    if (!easy_) throw std::runtime_error("libcurl cannot make a transfer handle");
    lateDone_.setSingleShot(true);
    // busy_ falls before the handler runs, so the handler may start the next request on this
    // client.
    QObject::connect(&lateDone_, &QTimer::timeout, &lateDone_, [this] {
        busy_ = false;
        DeliverDone(lateCode_, lateReason_);
    });
}

CurlTransfer::~CurlTransfer() {
    // The multi handle must let go of the easy handle before it is freed, and its queue holds a
    // plain pointer to this object.
    multi_.Forget(*this);
    curl_easy_cleanup(easy_);
}

CURL* CurlTransfer::Prepare(const TransferLimits& limits) {
    if (busy_) throw std::logic_error("a request is still running on this client");
    ++generation_;
    finished_ = tooLarge_ = false;
    maxBytes_ = limits.maxBytes;
    errorText_[0] = '\0';
    // The reset drops every option, also the private pointer by which CollectFinished gets from an
    // easy handle back to its transfer.
    curl_easy_reset(easy_);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // Larger pieces than libcurl's 16 kB: far fewer reads and writes for a big body.
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, 100L * 1024);
    ApplyLimits(easy_, limits);
    return easy_;
}

void CurlTransfer::Launch() {
    busy_ = running_ = true;
    attached_ = multi_.Add(*this);
    if (!attached_) EndWith(CURLE_FAILED_INIT, "the transfer could not be started");
}

void CurlTransfer::FailEarly(std::string reason) {
    busy_ = running_ = true;
    EndWith(CURLE_FAILED_INIT, std::move(reason));
}

void CurlTransfer::RequestDelivery() {
    multi_.Queue(*this);
}

bool CurlTransfer::Admit(std::uint64_t held, std::size_t more) {
    // With a limit of 1000 and 900 held, 100 more are admitted and 101 are refused.
    if (held + more <= maxBytes_) return true;
    tooLarge_ = true;
    return false;
}

bool CurlTransfer::HeldBack(std::size_t bytes) {
    return bytes > 0 && multi_.HoldBack(*this, bytes);
}

void CurlTransfer::Abort() {
    if (!running_) return;
    // Outdates the token of a Deliver that may be further up the stack, when a progress handler is
    // what called this.
    ++generation_;
    multi_.Forget(*this);
    EndWith(CURLE_ABORTED_BY_CALLBACK, kAbortedReason);
}

void CurlTransfer::EndWith(CURLcode code, std::string reason) {
    running_ = false;
    lateCode_ = code;
    lateReason_ = std::move(reason);
    // Even with no delay the timer fires from the event loop, so the caller of Abort, Launch or
    // FailEarly returns before its done event.
    lateDone_.start(0);
}

void CurlTransfer::Finished(CURLcode code) {
    finished_ = true;
    result_ = code;
    if (code == CURLE_FILESIZE_EXCEEDED) tooLarge_ = true;  // announced over the limit
}

void CurlTransfer::Deliver() {
    if (!running_) return;
    Token token = Watch();
    DeliverProgress();
    // Still must be asked first: a handler may have destroyed this object, and finished_ could
    // then not be read.
    if (!Still(token, this) || !finished_) return;
    running_ = busy_ = false;
    DeliverDone(result_, result_ == CURLE_OK ? std::string() : ReasonOf(result_));
}

std::string CurlTransfer::ReasonOf(CURLcode code) const {
    // Comes first because a refused write reaches here as a plain write error, whose text would
    // not mention the limit.
    if (tooLarge_) return "The document is larger than the limit of " + std::to_string(maxBytes_) + " bytes";
    std::string text = errorText_[0] ? errorText_ : curl_easy_strerror(code);
    long systemError = 0;  // libcurl's text leaves out why the system refused ("Connection refused")
    if (code == CURLE_COULDNT_CONNECT &&
        curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &systemError) == CURLE_OK && systemError != 0)
        text += std::string(" (") + std::strerror(static_cast<int>(systemError)) + ")";
    if (code == CURLE_PEER_FAILED_VERIFICATION) return "Certificate verification failed: " + text;
    return text;
}

}  // namespace tramel
