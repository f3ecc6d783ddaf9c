// The browser link's replies as the socket delivers them: the same bytes cut at any place give the same
// replies and the same verdict, no reply is longer than the link takes, and the replies framed again
// read back as themselves.
#include "FuzzChecks.h"
#include "platform/BrowserReplyFrames.h"

using namespace tramel;

namespace {

struct Heard {
    std::deque<std::string> replies;
    bool broken = false;
};

Heard HearInParts(std::string_view stream, size_t cut) {
    BrowserReplyFrames frames;
    Heard heard;
    heard.broken = frames.Take(stream.substr(0, cut), heard.replies).has_value();
    if (!heard.broken) heard.broken = frames.Take(stream.substr(cut), heard.replies).has_value();
    return heard;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view stream = fuzz::Bytes(data + 1, size - 1);
    const Heard whole = HearInParts(stream, stream.size());
    const Heard cut = HearInParts(stream, std::min<size_t>(data[0], stream.size()));
    fuzz::Require(whole.replies == cut.replies && whole.broken == cut.broken,
                  "where the socket cuts the bytes changes nothing");
    fuzz::Require(whole.replies.size() <= kMostWaitingReplies, "no more replies wait than the link takes");

    std::string framed;
    for (const std::string& reply : whole.replies) {
        fuzz::Require(reply.size() <= kLongestBrowserReply, "no reply is longer than the link takes");
        framed += BrowserReplyFrame(reply);
    }
    const Heard again = HearInParts(framed, framed.size() / 2);
    fuzz::Require(!again.broken && again.replies == whole.replies, "replies framed again read back");
    return 0;
}
