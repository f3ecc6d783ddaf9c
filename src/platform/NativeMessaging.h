#pragma once
// The framing of the browser's native messaging: every message is a JSON object preceded by its length in
// bytes, four bytes in the machine's own byte order. The browser refuses messages from a host above one
// megabyte; a message from the browser is bounded by what the reader is told to take.
#include <QJsonObject>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

inline constexpr size_t kLongestMessageToBrowser = 1024 * 1024;

// `message` framed for the browser; empty when it would be longer than the browser takes.
std::string NativeMessageFrame(const QJsonObject& message);

// Reads the messages of a byte stream from the browser as they come in.
class NativeMessageReader {
public:
    explicit NativeMessageReader(size_t longestMessage) : longest_(longestMessage) {}

    // Takes the next bytes of the stream. Once a frame announces more than the longest message, the
    // stream cannot be followed any more: Failed() tells why, and nothing more is read.
    void Feed(std::string_view bytes);
    // The next whole message; a frame that holds no JSON object is skipped, its reason in `skipped`.
    std::optional<QJsonObject> Next(std::string& skipped);
    const std::string& Failed() const { return failure_; }

private:
    size_t longest_;
    std::string buffer_;
    std::string failure_;
};

}  // namespace tramel
