#include "platform/DropHandover.h"

#include "platform/BrowserLinkWire.h"
#include "platform/Shell.h"
#include "platform/UserSocket.h"

namespace tramel {

DropHandover::DropHandover(DropHandoverContext context) : context_(std::move(context)) {
    if (!context_.start) context_.start = StartDetached;
    retrying_.callOnTimeout([this] { retry(); });
}

void DropHandover::Send(const std::string& links) {
    if (links.size() > kLongestHandover) {
        note("too many links to hand over at once");
        return;
    }
    waiting_.push_back(links);
    if (retrying_.isActive() || handOver()) return;
    std::string why;
    if (!context_.start(context_.startProgram, why)) {
        note("the window program cannot be started: " + why);
        waiting_.clear();
        return;
    }
    triesLeft_ = context_.startedMs / std::max(1, context_.retryMs);
    retrying_.start(context_.retryMs);
}

bool DropHandover::handOver() {
    std::string why;
    const std::string path = UserSocketPath(kDropSocketName, why);
    BrowserConversation conversation;
    if (path.empty() || !conversation.OpenAt(path, why)) return false;
    while (!waiting_.empty()) {
        const std::optional<std::string> reply =
            conversation.Request(kDropTopic, waiting_.front(), context_.answerMs, why);
        // Links the window program refused or did not answer for are not sent again: it may have
        // started their import already.
        if (!reply || *reply != "1")
            note("the window program did not take the links: " + (reply ? *reply : why));
        waiting_.pop_front();
    }
    return true;
}

void DropHandover::retry() {
    if (handOver()) {
        retrying_.stop();
        return;
    }
    if (--triesLeft_ > 0) return;
    retrying_.stop();
    note("the started window program does not take links; " + std::to_string(waiting_.size()) +
         " sendings are lost");
    waiting_.clear();
}

void DropHandover::note(const std::string& why) const {
    if (context_.diagnostic) context_.diagnostic("hand-over: " + why);
}

}  // namespace tramel
