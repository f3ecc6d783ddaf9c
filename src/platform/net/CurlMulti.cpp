#include "platform/net/CurlMulti.h"

#include <QSocketNotifier>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/net/CurlTransfer.h"

namespace tramel {

constexpr int kNudgeMs = 1000;
// By default libcurl keeps four idle connections per transfer attached at the moment: whenever only a few
// run (the start of a site, the end of a level) it closes the connections of all the others, which are
// opened again a moment later. The most transfers the program ever runs at once keep theirs.
constexpr long kIdleConnections = 50;
// How often paused transfers look at the budget again: often enough that the limit holds smoothly and
// that a raised limit is felt at once.
constexpr int kResumeMs = 20;

// The notifiers of one socket number. When libcurl stops watching the socket they are only switched off:
// a kept connection is watched again for its next request (and a new socket may get the same number), and
// making and destroying two objects per request cost more than the request itself.
struct CurlMulti::Watch {
    Watch(CurlMulti& multi, curl_socket_t socket)
        : read(new QSocketNotifier(socket, QSocketNotifier::Read)),
          write(new QSocketNotifier(socket, QSocketNotifier::Write)) {
        QObject::connect(read, &QSocketNotifier::activated, read,
                         [&multi, socket] { multi.Act(socket, CURL_CSELECT_IN); });
        QObject::connect(write, &QSocketNotifier::activated, write,
                         [&multi, socket] { multi.Act(socket, CURL_CSELECT_OUT); });
    }
    // Dropped with the multi handle, possibly from inside a handler of one of them: hence deleteLater.
    ~Watch() {
        for (QSocketNotifier* notifier : {read, write}) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    bool Active() const { return read->isEnabled() || write->isEnabled(); }

    QSocketNotifier* read;
    QSocketNotifier* write;
};

CurlMulti::CurlMulti() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlMulti::OnSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlMulti::OnTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_PIPELINING, long{CURLPIPE_MULTIPLEX});
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, kIdleConnections);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
    nudge_.setInterval(kNudgeMs);
    QObject::connect(&nudge_, &QTimer::timeout, &nudge_, [this] { Nudge(); });
    resume_.setSingleShot(true);
    QObject::connect(&resume_, &QTimer::timeout, &resume_, [this] { ResumeHeldBack(); });
}

CurlMulti::~CurlMulti() {
    curl_multi_cleanup(multi_);
    watches_.clear();
}

bool CurlMulti::Add(CurlTransfer& transfer) {
    return curl_multi_add_handle(multi_, transfer.easy_) == CURLM_OK;
}

void CurlMulti::Remove(CurlTransfer& transfer) {
    curl_multi_remove_handle(multi_, transfer.easy_);
}

void CurlMulti::Queue(CurlTransfer& transfer) {
    if (transfer.queued_) return;
    transfer.queued_ = true;
    queued_.push_back(&transfer);
}

void CurlMulti::Forget(CurlTransfer& transfer) {
    if (transfer.attached_) Remove(transfer);
    transfer.attached_ = false;
    if (transfer.queued_) queued_.erase(std::find(queued_.begin(), queued_.end(), &transfer));
    transfer.queued_ = false;
    if (transfer.heldBack_) heldBack_.erase(std::find(heldBack_.begin(), heldBack_.end(), &transfer));
    transfer.heldBack_ = false;
}

void CurlMulti::SetReceiveLimit(std::function<std::int64_t()> bytesPerSecond) {
    receiveLimit_ = std::move(bytesPerSecond);
}

bool CurlMulti::HoldBack(CurlTransfer& transfer, std::size_t bytes) {
    const std::int64_t limit = receiveLimit_ ? receiveLimit_() : 0;
    if (budget_.Take(bytes, limit, ReceiveBudget::Clock::now())) return false;
    if (!transfer.heldBack_) {
        transfer.heldBack_ = true;
        heldBack_.push_back(&transfer);
    }
    if (!resume_.isActive()) resume_.start(kResumeMs);
    return true;
}

void CurlMulti::ResumeHeldBack() {
    std::deque<CurlTransfer*> waiting = std::exchange(heldBack_, {});
    for (CurlTransfer* transfer : waiting) transfer->heldBack_ = false;
    std::deque<CurlTransfer*> later;
    const std::int64_t limit = receiveLimit_ ? receiveLimit_() : 0;
    for (CurlTransfer* transfer : waiting) {
        // Resuming hands the kept piece to the write callback at once, which may pause it again.
        if (budget_.Open(limit, ReceiveBudget::Clock::now())) {
            curl_easy_pause(transfer->easy_, CURLPAUSE_CONT);
        } else {
            transfer->heldBack_ = true;
            later.push_back(transfer);
        }
    }
    // Those that waited in vain keep their turn before those that paused again just now.
    heldBack_.insert(heldBack_.begin(), later.begin(), later.end());
    if (!heldBack_.empty()) resume_.start(kResumeMs);
    CollectFinished();
    DeliverQueued();
}

int CurlMulti::OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    static_cast<CurlMulti*>(self)->WatchSocket(socket, what);
    return 0;
}

int CurlMulti::OnTimer(CURLM*, long timeoutMs, void* self) {
    QTimer& timer = static_cast<CurlMulti*>(self)->timer_;
    if (timeoutMs < 0) {
        timer.stop();
    } else {
        timer.start(static_cast<int>(std::min<long>(timeoutMs, 24L * 3600 * 1000)));
    }
    return 0;
}

void CurlMulti::WatchSocket(curl_socket_t socket, int what) {
    auto found = watches_.find(socket);
    if (what == CURL_POLL_REMOVE) {
        if (found == watches_.end()) return;
        found->second->read->setEnabled(false);
        found->second->write->setEnabled(false);
        if (std::none_of(watches_.begin(), watches_.end(), [](const auto& w) { return w.second->Active(); }))
            nudge_.stop();
        return;
    }
    if (found == watches_.end())
        found = watches_.emplace(socket, std::make_unique<Watch>(*this, socket)).first;
    found->second->read->setEnabled((what & CURL_POLL_IN) != 0);
    found->second->write->setEnabled((what & CURL_POLL_OUT) != 0);
    if (!nudge_.isActive()) nudge_.start();
}

void CurlMulti::Nudge() {
    std::vector<curl_socket_t> sockets;
    for (const auto& [socket, watch] : watches_)
        if (watch->Active()) sockets.push_back(socket);
    int running = 0;
    // Flags 0: libcurl looks at the socket itself, and checks the transfer's limits on the way.
    for (curl_socket_t socket : sockets) curl_multi_socket_action(multi_, socket, 0, &running);
    CollectFinished();
    DeliverQueued();
}

void CurlMulti::Act(curl_socket_t socket, int flags) {
    int running = 0;
    curl_multi_socket_action(multi_, socket, flags, &running);
    CollectFinished();
    DeliverQueued();
}

void CurlMulti::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        curl_multi_remove_handle(multi_, easy);
        transfer->attached_ = false;
        transfer->Finished(code);
        Queue(*transfer);
    }
}

void CurlMulti::DeliverQueued() {
    while (!queued_.empty()) {
        CurlTransfer* transfer = queued_.front();
        queued_.pop_front();
        transfer->queued_ = false;
        transfer->Deliver();
    }
}

}  // namespace tramel
