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

}  // namespace tramel
