#include "startup/OnlineMessage.h"

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/NetLoader.h"
#include "pages/browser/BrowserThreads.h"
#include "platform/Ascii.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"
#include "startup/OnlineMessageTexts.h"
#include "startup/Session.h"
#include "ui/Prompter.h"

namespace tramel {

namespace {

constexpr const char* kInfoFileName = "info.txt";
// "info.txt" holds a reply's text with its line ends doubled at most, and the link line.
constexpr std::size_t kMaxInfoFileBytes = 3 * OnlineMessage::kMaxReplyBytes;

}  // namespace

OnlineMessage::OnlineMessage(OnlineMessageContext context) : c_(std::move(context)) {}

// The check waits in event loops of its own (the request, the dialog). Started from inside a pass of the
// loop that a long operation makes (a page being followed keeps the window alive that way), it would hold
// that operation, and every download behind it, until the answer came and the user closed the message.
// So it starts only once the loop has nothing else to do and is about to wait.
void OnlineMessage::Start() {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [this, waiting] {
            QObject::disconnect(*waiting);
            RunAfterEvent([this] { onlineCheck(); });
        });
}

std::string OnlineMessage::infoFile() const {
    return c_.session.programDir + kInfoFileName;
}

void OnlineMessage::onlineCheck() {
    const std::string address(Trim(c_.session.program.InfoService));
    const std::string version(Trim(c_.session.program.InfoVersion));
    if (address.empty()) return;
    if (WrittenToday(ModificationTime(infoFile()), std::time(nullptr))) return;
    if (c_.loader.Busy()) return;
    if (!IsWebLink(address)) {
        note("InfoService is not an http or https address");
        return;
    }
    const std::optional<std::string> reply = ask(address, version);
    if (!reply || reply->empty()) return;
    const OnlineReply message = SplitOnlineReply(*reply);
    if (!mayShow()) return;
    keep(message);
}

// Without a load window; the time limit ends a service that answers too slowly to ever finish.
std::optional<std::string> OnlineMessage::ask(const std::string& address, const std::string& version) {
    bool late = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [this, &late] {
        late = true;
        c_.loader.Cancel();
    });
    limit.start(c_.timeLimit);
    std::optional<std::string> reply = c_.loader.loadStreamFromNet(
        address + "??" + OnlineRequestBody(IsGerman(c_.session.language) ? 'g' : 'e', version), "", "",
        kMaxReplyBytes);
    if (!reply)
        note(late ? "no answer within " + std::to_string(c_.timeLimit.count()) + " ms"
                  : c_.loader.StreamFailure());
    return reply;
}

// A program about to close, or one that closes itself after a run that has ended, shows nothing more.
bool OnlineMessage::mayShow() const {
    if (c_.mainWindowClosing && c_.mainWindowClosing()) return false;
    return !c_.session.config.AutoClose || (c_.connectionsInUse && c_.connectionsInUse() > 0);
}

void OnlineMessage::keep(const OnlineReply& reply) {
    if (!reply.version.empty()) {
        TProgramSettings& program = c_.session.program;
        program.InfoVersion = reply.version;
        program.InfoShown = ShortDateText(std::time(nullptr));
        try {
            program.SaveInfo(c_.session.settings);
        } catch (const std::filesystem::filesystem_error& error) {
            note(std::string("cannot store the message's version: ") + error.what());
        }
    }
    const OnlineReply message{reply.version, reply.link, WithCrLf(reply.text)};
    if (Trim(message.text).empty()) return;
    try {
        WriteFileAtomic(infoFile(), InfoFileText(message.link, message.text));
        if (c_.messageStored) c_.messageStored();
    } catch (const std::filesystem::filesystem_error& error) {
        note(std::string("cannot keep the message: ") + error.what());
    }
    show(message);
}

bool OnlineMessage::HasKeptMessage() const {
    std::error_code error;
    return std::filesystem::exists(infoFile(), error);
}

bool OnlineMessage::InfoTextButtonClick() {
    const std::optional<std::string> content = ReadFileUpTo(infoFile(), kMaxInfoFileBytes);
    if (!content) return false;
    const OnlineReply message = ReadInfoFileText(*content);
    if (Trim(message.text).empty()) return false;
    show(message);
    return true;
}

// Only an http or https link opens; any other (or none) makes the button open the maker's web site.
void OnlineMessage::show(const OnlineReply& message) {
    const char lang = c_.session.language;
    const std::string link = IsWebLink(message.link) ? message.link : std::string();
    DialogOptions options;
    options.cancelCaption = kOnlineMessageClose.In(lang);
    options.title = kOnlineMessageTitle.In(lang);
    options.programPicture = true;
    options.extraCaption = kOnlineMessageButton;
    options.link = link;
    options.extraAction = [visit = c_.visitMarquilCom, link] {
        if (visit) visit(link);
    };
    options.unattended = mrCancel;
    c_.prompter.MessageDialog(AsUtf8(message.text), MsgKind::Information, lang, mbCancel, options);
}

void OnlineMessage::note(const std::string& reason) const {
    if (c_.diagnostic) c_.diagnostic("onlineCheck " + reason);
}

}  // namespace tramel
