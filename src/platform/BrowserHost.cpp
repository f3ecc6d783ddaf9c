#include "platform/BrowserHost.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <QJsonDocument>
#include <cstring>
#include <filesystem>

#include "platform/BrowserHostRequests.h"
#include "platform/BrowserLinkWire.h"
#include "platform/FileSys.h"

namespace tramel {

namespace {

// The error codes of the replies that say the browser did not do what it was asked.
constexpr unsigned kRefused = 1;

std::string Bytes(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace

BrowserHost::BrowserHost(BrowserHostContext context)
    : context_(std::move(context)), reader_(context_.limits.longestFromBrowser) {}

BrowserHost::~BrowserHost() = default;

bool BrowserHost::Start(std::string& why) {
    std::string reasons;
    for (const std::string& service : context_.services) {
        const size_t index = servers_.size();
        auto server = std::make_unique<UserSocketServer>(
            [this, index](int connection, const std::string& topic, const std::string& item) {
                onRequest(*servers_[index], connection, topic, item);
            },
            [this](const std::string& refused) { note(refused); });
        std::string notServed;
        const std::string path = BrowserSocketPath(service, notServed);
        if (!path.empty() && server->Listen(path, notServed)) {
            servers_.push_back(std::move(server));
            continue;
        }
        note("not serving " + service + ": " + notServed);
        reasons += (reasons.empty() ? "" : "; ") + notServed;
    }
    if (servers_.empty()) {
        why = context_.services.empty() ? "no name to serve the browser link as" : reasons;
        return false;
    }
    fcntl(context_.fromBrowser, F_SETFL, fcntl(context_.fromBrowser, F_GETFL) | O_NONBLOCK);
    input_ = std::make_unique<QSocketNotifier>(context_.fromBrowser, QSocketNotifier::Read);
    QObject::connect(input_.get(), &QSocketNotifier::activated, [this] { readBrowser(); });
    return true;
}

void BrowserHost::onRequest(UserSocketServer& server, int connection, const std::string& topic,
                            const std::string& item) {
    std::string why;
    std::optional<QJsonObject> request = ExtensionRequest(topic, item, why);
    if (!request) {
        note(why);
        server.Reply(connection, ErrorReply(kRefused));
        return;
    }
    const int id = nextId_++;
    request->insert("id", id);
    if (!sendToBrowser(*request)) {
        server.Reply(connection, ErrorReply(kRefused));
        return;
    }
    const bool saving = request->value("request").toString() == "save";
    Pending& pending = pending_[id];
    pending.server = &server;
    pending.connection = connection;
    pending.request = *request;
    pending.deadline = std::make_unique<QTimer>();
    pending.deadline->setSingleShot(true);
    pending.deadline->callOnTimeout([this, id] { expire(id); });
    pending.deadline->start(saving ? context_.limits.saveMs : context_.limits.answerMs);
    // The program waits a second for the reply and then for the file: the save is taken at once, and
    // "saved" follows when the page is written.
    if (saving) server.Reply(connection, std::string(kTakenReply));
}

void BrowserHost::readBrowser() {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(context_.fromBrowser, buffer, sizeof buffer);
        if (got == 0) return end("the browser closed the helper's input");
        if (got < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return end(std::string("reading from the browser: ") + std::strerror(errno));
            return;
        }
        reader_.Feed(std::string_view(buffer, static_cast<size_t>(got)));
        for (;;) {
            std::string skipped;
            const std::optional<QJsonObject> message = reader_.Next(skipped);
            if (!reader_.Failed().empty()) return end(reader_.Failed());
            if (message)
                onMessage(*message);
            else if (!skipped.empty())
                note(skipped);
            else
                break;
            if (ended_) return;
        }
    }
}

void BrowserHost::onMessage(const QJsonObject& message) {
    if (message.contains("send")) {
        const QByteArray links =
            QJsonDocument(message.value("send").toObject()).toJson(QJsonDocument::Compact);
        // The hand-over bounds what it takes.
        if (context_.handOver) context_.handOver(links.toStdString());
        return;
    }
    const auto found = pending_.find(message.value("id").toInt(-1));
    if (found == pending_.end()) {
        note("an answer of the extension to no request of the program");
        return;
    }
    answer(found->second, message);
    pending_.erase(found);
}

void BrowserHost::answer(Pending& pending, const QJsonObject& message) {
    UserSocketServer& server = *pending.server;
    const QString request = pending.request.value("request").toString();
    if (message.contains("error")) {
        note(request.toStdString() + ": " + Bytes(message.value("error").toString()));
        if (request == "windowInfo")
            server.Reply(pending.connection, {});  // no page: the program says it found no address
        else if (request == "save")
            server.Close(pending.connection);  // the program finds no file and says so
        else
            server.Reply(pending.connection, ErrorReply(kRefused));
        return;
    }
    if (request == "windowInfo") {
        const std::string address = Bytes(message.value("address").toString());
        const std::string reply = WindowInfoReply(address, Bytes(message.value("title").toString()));
        if (reply.empty()) note("the browser shows no page the program takes: " + address);
        server.Reply(pending.connection, reply);
    } else if (request == "save") {
        savePage(pending, message);
    } else {
        server.Reply(pending.connection, std::string(kTakenReply));
    }
}

void BrowserHost::savePage(Pending& pending, const QJsonObject& message) {
    const std::string file = Bytes(pending.request.value("file").toString());
    try {
        WriteFileAtomic(file,
                        PageBytes(message.value("html").toString(), message.value("charset").toString()),
                        Durability::Refetchable);
    } catch (const std::filesystem::filesystem_error& error) {
        note("the page is not saved as " + file + ": " + error.what());
        pending.server->Close(pending.connection);
        return;
    }
    pending.server->Reply(pending.connection, std::string(kSavedReply));
}

void BrowserHost::expire(int id) {
    const auto found = pending_.find(id);
    if (found == pending_.end()) return;
    Pending& pending = found->second;
    note(pending.request.value("request").toString().toStdString() +
         ": the extension did not answer in time");
    pending.server->Close(pending.connection);
    // The timer that calls this goes once the call is over.
    pending.deadline.release()->deleteLater();
    pending_.erase(found);
}

bool BrowserHost::sendToBrowser(const QJsonObject& message) {
    const std::string frame = NativeMessageFrame(message);
    if (frame.empty()) {
        note("a message for the browser is too long");
        return false;
    }
    if (WriteAll(context_.toBrowser, frame)) return true;
    end(std::string("writing to the browser: ") + std::strerror(errno));
    return false;
}

void BrowserHost::end(const std::string& why) {
    if (ended_) return;
    ended_ = true;
    note(why);
    // Called from the input's own notifier: it goes once that call is over.
    if (input_) {
        input_->setEnabled(false);
        input_.release()->deleteLater();
    }
    if (context_.ended) context_.ended();
}

void BrowserHost::note(const std::string& why) const {
    if (context_.diagnostic) context_.diagnostic("browser helper: " + why);
}

}  // namespace tramel
