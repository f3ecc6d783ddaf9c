#pragma once
// One conversation with the running browser over its per-user socket
// $XDG_RUNTIME_DIR/tramel-browser-<service>.
//
// A request is the topic, a line end, the byte count of the item, a line end and the item's bytes:
//     WWW_GetWindowInfo\n10\n0xFFFFFFFF
// A reply is the byte count of the reply text, a line end and the text:
//     35\n"http://a/b.htm","Viewer - [Page B]"
// After a save request the browser may send one more reply, "saved", when the file is complete.
// The peer must run as the same user; a reply longer than kLongestBrowserReply, or not in this form,
// ends the conversation as a failure.
#include <QSocketNotifier>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/BrowserReplyFrames.h"

namespace tramel {

// The socket of `service` in the user's private runtime directory; empty, with the reason in `why`,
// when there is no such directory only this user can use, or the name does not fit a socket address.
std::string BrowserSocketPath(const std::string& service, std::string& why);

class BrowserConversation {
public:
    BrowserConversation() = default;
    ~BrowserConversation();
    BrowserConversation(const BrowserConversation&) = delete;
    BrowserConversation& operator=(const BrowserConversation&) = delete;

    // Connects to the browser answering as `service`; false, with the reason, when none answers.
    bool Open(const std::string& service, std::string& why);
    // Connects to the program of this user answering at the socket `path`.
    bool OpenAt(const std::string& path, std::string& why);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Sends one request and waits, with the event loop running, at most `timeoutMs` for its reply.
    // Nothing, with the reason, when the reply is missing, cut off, too long or not in the reply form.
    std::optional<std::string> Request(const std::string& topic, const std::string& item, int timeoutMs,
                                       std::string& why);

    // Whether the browser has sent `text` as a further reply since the last request was answered.
    bool HasSent(const std::string& text);

private:
    void readAvailable();
    void fail(const std::string& why);

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    BrowserReplyFrames replyBytes_;
    std::deque<std::string> frames_;
    std::string failure_;  // set once the conversation cannot go on
};

}  // namespace tramel
