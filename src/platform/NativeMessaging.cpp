/*
 * Turns JSON objects into length-prefixed frames and cuts the browser's byte stream back into
 * objects. Bytes given to Feed gather in one buffer, and Next takes at most one frame from its
 * front. Next sets `skipped` but never clears it, so a caller empties it before each call to tell
 * a skipped frame from a wait for more bytes.
 */
#include "platform/NativeMessaging.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <cstdint>
#include <cstring>

namespace tramel {

namespace {

constexpr size_t kLengthBytes = sizeof(std::uint32_t);

}  // namespace

std::string NativeMessageFrame(const QJsonObject& message) {
    const QByteArray json = QJsonDocument(message).toJson(QJsonDocument::Compact);
    const auto length = static_cast<size_t>(json.size());
    // Empty cannot be mistaken for a frame: even the object {} gives 4 + 2 bytes.
    if (length > kLongestMessageToBrowser) return {};
    const auto announced = static_cast<std::uint32_t>(length);
    std::string frame(kLengthBytes, '\0');
    std::memcpy(frame.data(), &announced, kLengthBytes);
    frame.append(json.constData(), length);
    return frame;
}

void NativeMessageReader::Feed(std::string_view bytes) {
    if (failure_.empty()) buffer_.append(bytes);
}

std::optional<QJsonObject> NativeMessageReader::Next(std::string& skipped) {
    while (failure_.empty() && buffer_.size() >= kLengthBytes) {
        std::uint32_t announced = 0;
        std::memcpy(&announced, buffer_.data(), kLengthBytes);
        if (announced > longest_) {
            failure_ = "the browser announces a message of " + std::to_string(announced) +
                       " bytes, more than " + std::to_string(longest_);
            buffer_.clear();
            return std::nullopt;
        }
        // With 10 bytes buffered and 8 announced, 6 < 8: the frame stays whole in the buffer until
        // more is fed.
        if (buffer_.size() - kLengthBytes < announced) return std::nullopt;
        const QByteArray json(buffer_.data() + kLengthBytes, static_cast<qsizetype>(announced));
        // Erased before parsing, so that bad JSON costs only its own frame.
        buffer_.erase(0, kLengthBytes + announced);
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        if (document.isObject()) return document.object();
        skipped = error.error != QJsonParseError::NoError
                      ? "a message from the browser is no JSON: " + error.errorString().toStdString()
                      : std::string("a message from the browser is no JSON object");
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tramel
