#include "ui/windows/DropData.h"

#include <QMimeData>
#include <QString>

namespace tramel {

namespace {

// Far more than any address with its title; a bigger offer is not a link.
constexpr qsizetype kMaxOffer = 64 * 1024;

std::optional<QByteArray> Offered(const QMimeData& data, const QString& format) {
    if (!data.hasFormat(format)) return std::nullopt;
    QByteArray bytes = data.data(format);
    if (bytes.size() > kMaxOffer) return std::nullopt;
    return bytes;
}

// text/x-moz-url is UTF-16 in the machine's byte order, sometimes with a byte-order mark.
std::string FromUtf16(const QByteArray& bytes) {
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text.toStdString();
}

// The first address of a text/uri-list: its first line that is no comment.
std::optional<std::string> FirstListedUri(const QByteArray& list) {
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray uri = line.trimmed();
        if (!uri.isEmpty() && !uri.startsWith('#')) return uri.toStdString();
    }
    return std::nullopt;
}

}  // namespace

std::optional<DroppedLink> LinkOfMimeData(const QMimeData& data) {
    if (const auto moz = Offered(data, "text/x-moz-url"))
        if (auto link = LinkOfTitledUrl(FromUtf16(*moz))) return link;
    if (const auto netscape = Offered(data, "_NETSCAPE_URL"))
        if (auto link = LinkOfTitledUrl(netscape->toStdString())) return link;
    if (const auto uris = Offered(data, "text/uri-list"))
        if (auto link = LinkOfUriList(uris->toStdString())) return link;
    if (data.hasText() && data.text().size() <= kMaxOffer) return LinkOfText(data.text().toStdString());
    return std::nullopt;
}

std::optional<std::string> AddressOfMimeData(const QMimeData& data) {
    if (const auto moz = Offered(data, "text/x-moz-url"))
        if (auto link = LinkOfTitledUrl(FromUtf16(*moz))) return link->url;
    if (const auto netscape = Offered(data, "_NETSCAPE_URL"))
        if (auto link = LinkOfTitledUrl(netscape->toStdString())) return link->url;
    if (const auto uris = Offered(data, "text/uri-list"))
        if (auto uri = FirstListedUri(*uris)) return uri;
    if (data.hasText() && data.text().size() <= kMaxOffer)
        if (auto link = LinkOfText(data.text().toStdString())) return link->url;
    return std::nullopt;
}

}  // namespace tramel
