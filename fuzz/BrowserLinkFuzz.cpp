// The browser's side of the browser link: the framed messages of its extension (any bytes, cut at any
// place, give back the messages framed for it) and the texts of its replies read as the link reads them.
#include <QJsonObject>

#include "FuzzChecks.h"
#include "platform/BrowserLinkText.h"
#include "platform/NativeMessaging.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view stream = fuzz::Bytes(data + 1, size - 1);
    NativeMessageReader reader(64 * 1024);
    const size_t cut = std::min<size_t>(data[0], stream.size());
    reader.Feed(stream.substr(0, cut));
    reader.Feed(stream.substr(cut));
    std::string skipped;
    while (const std::optional<QJsonObject> message = reader.Next(skipped)) {
        NativeMessageReader again(64 * 1024);
        again.Feed(NativeMessageFrame(*message));
        const std::optional<QJsonObject> reread = again.Next(skipped);
        fuzz::Require(reread && *reread == *message, "a message framed again reads back");
    }

    const std::string reply(stream);
    const std::string address = TextBetween(reply, "\"", "\"");
    const std::string title = TextBetween(reply, ",\"", "\"");
    fuzz::Require(reply.find(address) != std::string::npos && reply.find(title) != std::string::npos,
                  "a reply's parts are texts of the reply");
    ErrorReplyCode(reply);
    NormalizeBrowserURL(reply);
    BrowserServiceName(reply);
    return 0;
}
