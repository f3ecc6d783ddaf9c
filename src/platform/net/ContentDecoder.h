#pragma once
// Undoes the content codings of an HTTP body (gzip, deflate, br) as its pieces arrive, and tells at the
// end whether every coded stream was complete. libcurl's own decoding takes a compressed stream that
// stops short for a whole document: a body cut inside it, with a length that matches what was sent,
// would be saved as complete.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// The content codings this program undoes, as its requests offer them.
inline constexpr const char* kAcceptedCodings = "gzip, deflate, br";

class ContentDecoder {
public:
    // Takes decoded bytes; false stops the decoding (the body is not wanted any more).
    using Sink = std::function<bool(std::string_view decoded)>;

    // For a Content-Encoding value: the codings in the order the server applied them, "identity" left
    // out. An unknown coding makes a decoder whose first Feed fails with the reason.
    explicit ContentDecoder(std::string_view codings);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // Whether the value names any coding to undo.
    static bool Encodes(std::string_view codings);

    // Decodes the next piece of the body into `sink`. False on a decoding error (see Error) or when the
    // sink refused the bytes.
    bool Feed(std::string_view coded, const Sink& sink);
    // The body has ended: false (see Error) when a coded stream did not reach its end.
    bool Finish();
    const std::string& Error() const { return error_; }

    class Stage;

private:
    bool FeedFrom(std::size_t stage, std::string_view coded, const Sink& sink);

    std::vector<std::unique_ptr<Stage>> stages_;  // the last coding applied first
    std::string unknown_;                         // a coding that cannot be undone
    bool fed_ = false;
    std::string error_;
};

}  // namespace tramel
