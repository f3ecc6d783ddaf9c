#include "platform/BrowserLink.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <filesystem>
#include <system_error>

#include "platform/BrowserLinkText.h"
#include "platform/Shell.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr char kOpenTopic[] = "WWW_OpenURL";
constexpr char kActivateTopic[] = "WWW_Activate";
constexpr char kWindowInfoTopic[] = "WWW_GetWindowInfo";
constexpr char kThisWindow[] = "0xFFFFFFFF";
constexpr char kSavedNotice[] = "saved";

// The address as the first, quoted argument of an open request. A quote inside it would end the
// argument early and let the rest of the address pose as the save file, so it goes percent-encoded.
std::string QuotedAddress(const std::string& address) {
    std::string quoted = "\"";
    for (char c : NormalizeBrowserURL(address)) {
        if (c == '"')
            quoted += "%22";
        else
            quoted += c;
    }
    return quoted + "\"";
}

// A reply is text up to its first zero byte; control bytes other than the tab make it something else.
std::optional<std::string> ReplyText(const std::string& reply) {
    std::string text = reply.substr(0, reply.find('\0'));
    // The bytes are compared as unsigned: as signed values, bytes above 0x7F would be negative and
    // every UTF-8 reply would be refused.
    for (unsigned char c : text)
        if (c < 0x20 && c != '\t') return std::nullopt;
    return text;
}

// Where the browser saves a page that is to become `file`.
std::string SavingName(const std::string& file) {
    return file + ".part";
}

}  // namespace

BrowserLink::BrowserLink(BrowserLinkHooks hooks, BrowserLinkLimits limits)
    : hooks_(std::move(hooks)), limits_(limits) {
    // The start hook is the one with a default, so it is called without a test. The other hooks
    // may stay unset and are tested before use.
    if (!hooks_.start) hooks_.start = StartDetached;
    waiting_.setSingleShot(true);
    waiting_.setTimerType(Qt::PreciseTimer);  // a coarse timer may end a wait before its time
    waiting_.callOnTimeout([this] { timedOut_ = true; });
}

bool BrowserLink::OpenURL(const std::string& address) {
    if (serviceApplication.empty()) {
        if (hooks_.errorBox) hooks_.errorBox(BrowserLinkError::NoBrowserSelected, {});
        return false;
    }
    const std::string service = BrowserServiceName(browserPath);
    BrowserConversation conversation;
    if (!connect(conversation, service, startCommand())) return false;
    // The empty second argument is the place of the save file, which SavePageAs fills. Any text
    // reply counts as accepted, even an empty one.
    const bool accepted =
        ask(conversation, kOpenTopic, QuotedAddress(address) + ",,0xFFFFFFFF,0x0,,,,").has_value();
    conversation.Close();
    // The window is brought forward even when the request failed; the result depends on the
    // request alone.
    activate(service);
    return accepted;
}

// Returns true only when an address was found. The two outputs are overwritten as soon as a
// non-empty reply arrives, so they may have changed even when the result is false.
bool BrowserLink::GetWindowInfo(std::string& address, std::string& title) {
    if (serviceApplication.empty()) return false;
    BrowserConversation conversation;
    if (!connect(conversation, BrowserServiceName(serviceApplication),
                 SplitDesktopCommand(serviceApplication)))
        return false;
    const std::optional<std::string> reply = ask(conversation, kWindowInfoTopic, kThisWindow);
    if (!reply || reply->empty()) return false;
    address = TextBetween(*reply, "\"", "\"");
    title = TextBetween(*reply, ",\"", "\"");
    // A window caption such as "Viewer - [Page]" holds the page's title in brackets.
    if (title.find('[') != std::string::npos) title = TextBetween(title, "[", "]");
    if (!address.empty()) return true;
    note("the browser's window information names no address: " + *reply);
    return false;
}

bool BrowserLink::SavePageAs(const std::string& file) {
    if (serviceApplication.empty()) return false;
    if (file.find('"') != std::string::npos) {
        note("a file name with a double quote cannot be handed to the browser: " + file);
        return false;
    }
    std::string address, title;
    if (!GetWindowInfo(address, title)) return false;
    BrowserConversation conversation;
    std::string why;
    if (!conversation.Open(BrowserServiceName(serviceApplication), why)) {
        note(why);
        if (hooks_.errorBox) hooks_.errorBox(BrowserLinkError::CouldNotOpenLink, {});
        return false;
    }
    // The browser writes beside the file, which keeps an earlier copy until the new one is complete.
    const std::string saving = SavingName(file);
    std::error_code error;
    fs::remove(saving, error);
    const std::string item = QuotedAddress(address) + ",\"" + saving + "\",0xFFFFFFFF,0x0,,,,";
    if (!ask(conversation, kOpenTopic, item)) return false;
    if (!waitForSaved(conversation, saving)) {
        fs::remove(saving, error);
        return false;
    }
    fs::rename(saving, file, error);
    if (!error) return true;
    note("the saved page cannot replace " + file + ": " + error.message());
    fs::remove(saving, error);
    return false;
}

bool BrowserLink::waitForSaved(BrowserConversation& conversation, const std::string& saving) {
    StartTimeout(limits_.fileAppearsMs);
    if (!fileAppeared(saving)) {
        note("the browser did not save " + saving + " within " + std::to_string(limits_.fileAppearsMs) +
             " ms");
        return false;
    }
    StartTimeout(limits_.fileCompleteMs);
    if (!fileCompleted(conversation, saving)) {
        note("the browser did not finish " + saving + " within " + std::to_string(limits_.fileCompleteMs) +
             " ms");
        return false;
    }
    return true;
}

// Has to come right before each wait: it clears the mark of the previous time-out and restarts the
// timer, which waitFor itself never starts.
void BrowserLink::StartTimeout(int milliseconds) {
    timedOut_ = false;
    waiting_.start(milliseconds);
}

std::vector<std::string> BrowserLink::startCommand() const {
    if (addressToOpen.empty()) return SplitDesktopCommand(serviceApplication);
    if (!IsViewableAddress(addressToOpen)) {
        note("the browser is not started for the address " + addressToOpen);
        // An empty command makes connect give up after the first failed attempt instead of
        // starting anything.
        return {};
    }
    std::vector<std::string> command = SplitDesktopCommand(browserPath);
    command.push_back(addressToOpen);  // one argument, whatever blanks or quotes it holds
    return command;
}

// Tries to open the conversation, starts the browser if that fails, and then tries exactly once
// more. Each failed step is noted with its own reason.
bool BrowserLink::connect(BrowserConversation& conversation, const std::string& service,
                          const std::vector<std::string>& command) {
    std::string why;
    if (conversation.Open(service, why)) return true;
    note(why);
    if (command.empty()) return false;
    if (!hooks_.start(command, why)) {
        note(why);
        return false;
    }
    if (conversation.Open(service, why)) return true;
    note("the started browser does not answer either: " + why);
    return false;
}

std::optional<std::string> BrowserLink::ask(BrowserConversation& conversation, const std::string& topic,
                                            const std::string& item) {
    std::string why;
    const std::optional<std::string> reply = conversation.Request(topic, item, limits_.requestMs, why);
    if (!reply) {
        note(topic + ": " + why);
        return std::nullopt;
    }
    // Tested before the text check, which would let 0xFF through as it is no control byte. The
    // cast is needed because a plain char may be signed and would then never equal 0xFF.
    if (!reply->empty() && static_cast<unsigned char>(reply->front()) == 0xFF) {
        note(topic + ": the browser replied with an error");
        if (hooks_.errorBox) hooks_.errorBox(BrowserLinkError::ErrorReply, ErrorReplyCode(*reply));
        return std::nullopt;
    }
    std::optional<std::string> text = ReplyText(*reply);
    if (!text) note(topic + ": the browser's reply is not text");
    return text;
}

// Checks at once, then every fileCheckMs until the condition holds or the running timer ends. The
// result is that of the last check. The local event loop keeps handling the program's other
// events, so other handlers can run before this returns.
bool BrowserLink::waitFor(const std::function<bool()>& done) {
    bool held = done();
    if (held) {
        waiting_.stop();
        return true;
    }
    QEventLoop loop;
    QTimer check;
    check.callOnTimeout(&loop, [&] {
        held = done();
        if (held) loop.quit();
    });
    const QMetaObject::Connection timeUp =
        QObject::connect(&waiting_, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(limits_.fileCheckMs);
    // If the time ran out before this point, the timer will not fire again and nothing would end
    // the loop but the condition itself, so it is not entered.
    if (!timedOut_) loop.exec();
    QObject::disconnect(timeUp);
    waiting_.stop();
    return held;
}

bool BrowserLink::fileAppeared(const std::string& file) {
    return waitFor([&] {
        std::error_code error;
        return fs::exists(file, error);
    });
}

bool BrowserLink::fileCompleted(BrowserConversation& conversation, const std::string& file) {
    std::uintmax_t lastSize = 0;
    QElapsedTimer steady;
    steady.start();
    return waitFor([&] {
        if (conversation.HasSent(kSavedNotice)) return true;
        // Without the browser's word, a file that stopped growing for a while counts as written.
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        // A changed size, or a file that cannot be read, starts the quiet period afresh. With
        // steadySizeMs at 1000 and 4096 bytes first seen at 200 ms, the file counts as written at
        // the first check from 1200 ms on, provided the size stays the same.
        if (error || size != lastSize) {
            lastSize = error ? 0 : size;
            steady.restart();
            return false;
        }
        // An empty file never counts as finished by its size; only the browser's notice can
        // complete it.
        return size > 0 && steady.elapsed() >= limits_.steadySizeMs;
    });
}

void BrowserLink::activate(const std::string& service) {
    // Bringing the window to the front is a courtesy: whatever goes wrong here is of no consequence.
    BrowserConversation conversation;
    std::string why;
    if (conversation.Open(service, why))
        conversation.Request(kActivateTopic, "0xFFFFFFFF,0x0", limits_.requestMs, why);
}

void BrowserLink::note(const std::string& why) const {
    if (hooks_.diagnostic) hooks_.diagnostic("browser: " + why);
}

}  // namespace tramel
