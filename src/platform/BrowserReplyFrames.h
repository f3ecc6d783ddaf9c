#pragma once
// The replies of the browser link as their bytes arrive: the byte count of a reply, a line end and the
// reply's text, one after another, cut anywhere by the socket.
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

inline constexpr size_t kLongestBrowserReply = 64 * 1024;
// A request is answered by one reply and at most a notice; a browser that keeps sending is not heard.
inline constexpr size_t kMostWaitingReplies = 4;

class BrowserReplyFrames {
public:
    // Adds `bytes` and moves every reply now complete to the end of `replies`. The reason, when the bytes
    // break the reply form or `replies` would hold more than kMostWaitingReplies: nothing read after
    // that can be trusted.
    std::optional<std::string> Take(std::string_view bytes, std::deque<std::string>& replies);
    // Whether part of a reply has arrived and waits for the rest.
    bool HasPartReply() const { return !received_.empty(); }
    void Clear() { received_.clear(); }

private:
    std::string received_;
};

// One reply framed as the browser sends it.
std::string BrowserReplyFrame(std::string_view reply);

}  // namespace tramel
