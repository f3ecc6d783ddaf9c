#include "platform/BrowserHostRequests.h"

#include <vector>

#include "platform/Ascii.h"

namespace tramel {

namespace {

constexpr std::string_view kOpenTopic = "WWW_OpenURL";
constexpr std::string_view kActivateTopic = "WWW_Activate";
constexpr std::string_view kWindowInfoTopic = "WWW_GetWindowInfo";

// The comma-separated arguments of a request item; a quoted argument loses its quotes and may hold
// commas.
std::vector<std::string> Arguments(std::string_view item) {
    std::vector<std::string> arguments(1);
    bool quoted = false;
    for (char c : item) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            arguments.emplace_back();
        else
            arguments.back() += c;
    }
    return arguments;
}

QString Text(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Addresses the program has the browser open: besides web and FTP addresses its own report pages.
bool MayOpen(std::string_view address) {
    return IsAddressFromBrowser(address) || StartsWithNoCase(address, "file:///");
}

}  // namespace

std::optional<QJsonObject> ExtensionRequest(std::string_view topic, std::string_view item, std::string& why) {
    if (topic == kWindowInfoTopic) return QJsonObject{{"request", "windowInfo"}};
    if (topic == kActivateTopic) return QJsonObject{{"request", "activate"}};
    if (topic != kOpenTopic) {
        why = "unknown request " + std::string(topic);
        return std::nullopt;
    }
    const std::vector<std::string> arguments = Arguments(item);
    const std::string& address = arguments[0];
    const std::string file = arguments.size() > 1 ? arguments[1] : std::string();
    if (file.empty()) {
        if (MayOpen(address)) return QJsonObject{{"request", "open"}, {"url", Text(address)}};
        why = "the browser is not asked to open " + address;
        return std::nullopt;
    }
    if (file.front() != '/') {
        why = "a page is saved only under a full path, not " + file;
        return std::nullopt;
    }
    return QJsonObject{{"request", "save"}, {"url", Text(address)}, {"file", Text(file)}};
}

bool IsAddressFromBrowser(std::string_view address) {
    if (HasControlBytes(address)) return false;
    for (std::string_view scheme : {"http://", "https://", "ftp://"})
        if (StartsWithNoCase(address, scheme)) return true;
    return false;
}

std::string WindowInfoReply(std::string_view address, std::string_view title) {
    if (!IsAddressFromBrowser(address)) return {};
    std::string reply = "\"";
    for (char c : address) reply += c == '"' ? std::string("%22") : std::string(1, c);
    reply += "\",\"";
    for (unsigned char c : title) reply += c == '"' ? '\'' : (c < 0x20 || c == 0x7F) ? ' ' : char(c);
    return reply + "\"";
}

std::string ErrorReply(unsigned code) {
    std::string reply(1, '\xFF');
    reply += static_cast<char>((code >> 16) & 0xFF);
    reply += static_cast<char>((code >> 8) & 0xFF);
    reply += static_cast<char>(code & 0xFF);
    return reply;
}

std::string PageBytes(const QString& text, const QString& charset) {
    const QString name = charset.toLower();
    const bool latin = name == "iso-8859-1" || name == "windows-1252" || name == "latin1";
    if (latin) {
        bool fits = true;
        for (QChar c : text) fits = fits && c.unicode() < 0x100;
        if (fits) return text.toLatin1().toStdString();
    }
    return text.toUtf8().toStdString();
}

}  // namespace tramel
