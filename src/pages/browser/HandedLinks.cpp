#include "pages/browser/HandedLinks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

#include "pages/browser/BrowserThreads.h"
#include "platform/Ascii.h"
#include "platform/BrowserHostRequests.h"

namespace tramel {

namespace {

std::string Bytes(const QJsonValue& value) {
    return value.toString().toUtf8().toStdString();
}

std::string WithoutControlBytes(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

std::optional<DroppedLink> LinkOf(const QJsonObject& link) {
    const std::string url = Bytes(link.value("url"));
    if (!IsAddressFromBrowser(url)) return std::nullopt;
    const std::string title = WithoutControlBytes(Bytes(link.value("title")));
    return DroppedLink{url, title.empty() ? url : title, {}};
}

// A browser's cookie as a line of a Netscape cookies.txt; nothing for one that cannot be written so.
std::optional<std::string> CookieLine(const QJsonObject& cookie) {
    const std::string name = Bytes(cookie.value("name")), value = Bytes(cookie.value("value"));
    std::string domain = Bytes(cookie.value("domain"));
    const std::string path = Bytes(cookie.value("path"));
    const bool hostOnly = cookie.value("hostOnly").toBool();
    for (const std::string_view field :
         {std::string_view(name), std::string_view(value), std::string_view(domain), std::string_view(path)})
        if (HasControlBytes(field)) return std::nullopt;
    if (name.empty() || domain.empty() || !path.starts_with('/')) return std::nullopt;
    if (hostOnly && domain.starts_with('.')) domain.erase(0, 1);
    if (!hostOnly && !domain.starts_with('.')) domain.insert(0, ".");
    const auto expires = static_cast<long long>(cookie.value("expires").toDouble());
    return domain + "\t" + (hostOnly ? "FALSE" : "TRUE") + "\t" + path + "\t" +
           (cookie.value("secure").toBool() ? "TRUE" : "FALSE") + "\t" +
           std::to_string(std::max(0LL, expires)) + "\t" + name + "\t" + value;
}

}  // namespace

std::optional<HandedOver> ReadHandedLinks(std::string_view json, std::string& why) {
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())));
    if (!document.isObject()) {
        why = "the handed-over links are no JSON object";
        return std::nullopt;
    }
    HandedOver handed;
    for (const QJsonValue& link : document.object().value("links").toArray()) {
        if (handed.links.size() >= kMostHandedLinks) break;
        if (std::optional<DroppedLink> taken = LinkOf(link.toObject()))
            handed.links.push_back(std::move(*taken));
    }
    if (handed.links.empty()) {
        why = "the hand-over holds no web or FTP address";
        return std::nullopt;
    }
    for (const QJsonValue& cookie : document.object().value("cookies").toArray())
        if (std::optional<std::string> line = CookieLine(cookie.toObject())) handed.cookies.push_back(*line);
    return handed;
}

void HandedLinkQueue::Add(HandedOver handed) {
    for (DroppedLink& link : handed.links)
        waiting_.push_back({std::move(link), std::exchange(handed.cookies, {})});
    if (!running_) next();
}

void HandedLinkQueue::next() {
    if (waiting_.empty()) return;
    running_ = true;
    RunAfterEvent([this] {
        Waiting first = std::move(waiting_.front());
        waiting_.pop_front();
        importNow_(first.link, std::move(first.cookies));
        running_ = false;
        next();
    });
}

}  // namespace tramel
