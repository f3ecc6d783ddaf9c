#pragma once
// The conversation with the user's running web browser: open an address in its window, ask which page
// it shows, have it save that page into a file. One object serves one operation: its user sets the
// browser command (and the address to open), calls one operation and drops the object.
//
// Where no browser answers, the browser command is started and asked once more; the operations fail
// when that does not help either, and their callers take their own failure paths.
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/BrowserLinkWire.h"

namespace tramel {

// The error boxes of the conversation; the code is that of ErrorReplyCode for an error reply.
enum class BrowserLinkError { NoBrowserSelected, CouldNotOpenLink, ErrorReply };

struct BrowserLinkLimits {
    int requestMs = 1000;        // for every reply
    int fileAppearsMs = 5000;    // for the saved file to appear
    int fileCompleteMs = 15000;  // then for it to be complete
    int steadySizeMs = 1000;     // a file whose size stays the same this long counts as complete
    int fileCheckMs = 100;       // how often the file is looked at meanwhile
};

struct BrowserLinkHooks {
    std::function<void(BrowserLinkError, const std::string& code)> errorBox;
    std::function<void(const std::string&)> diagnostic;  // why an operation failed
    std::function<bool(const std::vector<std::string>& arguments, std::string& why)> start;  // a program
};

class BrowserLink {
public:
    explicit BrowserLink(BrowserLinkHooks hooks, BrowserLinkLimits limits = {});

    std::string serviceApplication;  // the command that starts the browser when none answers
    std::string browserPath;         // the browser's command; names the service it answers as
    std::string addressToOpen;       // given to a browser that OpenURL has to start

    // Opens `address` in the running browser's window and brings it to the front.
    bool OpenURL(const std::string& address);
    // The address and title of the page the running browser shows.
    bool GetWindowInfo(std::string& address, std::string& title);
    // Has the running browser save the page it shows into `file`; true once the file is complete. An
    // earlier `file` is replaced only then: a save that fails leaves it as it was.
    bool SavePageAs(const std::string& file);
    // Starts the waiting timer and clears the timed-out flag; the flag is set when `milliseconds` passed.
    void StartTimeout(int milliseconds);

private:
    // What starts the browser when none answers: the browser with the address to open as its last
    // argument, or the plain command; nothing for an address no browser may be started for.
    std::vector<std::string> startCommand() const;
    // Connects to `service`; when nobody answers, starts `command` (when there is one) and tries once
    // more.
    bool connect(BrowserConversation& conversation, const std::string& service,
                 const std::vector<std::string>& command);
    // The reply to one request when it is good text; error replies are shown, every failure logged.
    std::optional<std::string> ask(BrowserConversation& conversation, const std::string& topic,
                                   const std::string& item);
    // Runs the event loop until `done` holds or the waiting timer ran out; true when `done` held.
    bool waitFor(const std::function<bool()>& done);
    // Waits for the browser to write `saving` whole, within the limits.
    bool waitForSaved(BrowserConversation& conversation, const std::string& saving);
    bool fileAppeared(const std::string& file);
    bool fileCompleted(BrowserConversation& conversation, const std::string& file);
    void activate(const std::string& service);
    void note(const std::string& why) const;

    BrowserLinkHooks hooks_;
    BrowserLinkLimits limits_;
    QTimer waiting_;
    bool timedOut_ = false;
};

}  // namespace tramel
