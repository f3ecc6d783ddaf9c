#include "platform/BrowserReplyFrames.h"

#include <charconv>

namespace tramel {
namespace {

// "65536\n": a longer count line is not a reply, however the socket cuts it (leading zeros too).
constexpr size_t kLongestCountLine = 8;

}  // namespace

std::optional<std::string> BrowserReplyFrames::Take(std::string_view bytes,
                                                    std::deque<std::string>& replies) {
    received_.append(bytes);
    size_t taken = 0;
    std::optional<std::string> broken;
    for (;;) {
        const std::string_view rest = std::string_view(received_).substr(taken);
        const size_t lineEnd = rest.find('\n');
        if (lineEnd == std::string_view::npos) {
            if (rest.size() > kLongestCountLine) broken = "the browser's reply is not in the reply form";
            break;
        }
        size_t count = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + lineEnd, count);
        if (lineEnd == 0 || lineEnd > kLongestCountLine || error != std::errc() ||
            end != rest.data() + lineEnd) {
            broken = "the browser's reply is not in the reply form";
            break;
        }
        if (count > kLongestBrowserReply) {
            broken = "the browser's reply is too long (" + std::to_string(count) + " bytes)";
            break;
        }
        if (rest.size() - lineEnd - 1 < count) break;
        if (replies.size() >= kMostWaitingReplies) {
            broken = "the browser sends more replies than were asked for";
            break;
        }
        replies.emplace_back(rest.substr(lineEnd + 1, count));
        taken += lineEnd + 1 + count;
    }
    received_.erase(0, taken);
    return broken;
}

std::string BrowserReplyFrame(std::string_view reply) {
    return std::to_string(reply.size()) + "\n" + std::string(reply);
}

}  // namespace tramel
