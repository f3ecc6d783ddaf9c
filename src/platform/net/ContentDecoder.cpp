#include "platform/net/ContentDecoder.h"

#include <brotli/decode.h>
#include <zlib.h>

#include "platform/Ascii.h"

namespace tramel {

namespace {

constexpr std::size_t kPiece = 64 << 10;  // decoded bytes handed on at a time

// The codings of a Content-Encoding value, lower-cased, in the order they were applied.
std::vector<std::string> CodingsOf(std::string_view value) {
    std::vector<std::string> codings;
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        std::string coding = LowerAscii(Trim(value.substr(0, comma), " \t", " \t\r\n"));
        if (!coding.empty() && coding != "identity") codings.push_back(std::move(coding));
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    return codings;
}

}  // namespace

class ContentDecoder::Stage {
public:
    explicit Stage(std::string coding) : coding_(std::move(coding)) {}
    virtual ~Stage() = default;
    // Decodes `coded` into `sink`; false on a decoding error (`error` says why) or a refusing sink.
    virtual bool Feed(std::string_view coded, const Sink& sink, std::string& error) = 0;
    // The coded stream has reached its end.
    virtual bool Ended() const = 0;
    const std::string& Coding() const { return coding_; }

protected:
    std::string buffer_ = std::string(kPiece, '\0');

private:
    std::string coding_;
};

namespace {

// gzip and deflate through zlib. A gzip body may hold several members one after the other. "deflate"
// should be a zlib stream, but some servers send bare deflate data: a stream that does not begin with a
// zlib header is read as that.
class ZlibStage final : public ContentDecoder::Stage {
public:
    explicit ZlibStage(std::string coding) : Stage(std::move(coding)), gzip_(Coding() != "deflate") {
        if (gzip_) Open(16 + MAX_WBITS);
    }
    ~ZlibStage() override {
        if (open_) inflateEnd(&z_);
    }

    bool Feed(std::string_view coded, const ContentDecoder::Sink& sink, std::string& error) override {
        if (ended_) return gzip_ && !trailing_ ? NextMember(coded, sink, error) : true;
        if (!open_) {
            // The header decides the form: its two bytes are waited for.
            if (!Hold(coded)) return true;
            Open(IsZlibHeader(held_) ? MAX_WBITS : -MAX_WBITS);
            return Feed(TakeHeld(), sink, error);
        }
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(coded.data()));
        z_.avail_in = static_cast<uInt>(coded.size());
        for (;;) {
            z_.next_out = reinterpret_cast<Bytef*>(buffer_.data());
            z_.avail_out = static_cast<uInt>(buffer_.size());
            const int status = inflate(&z_, Z_NO_FLUSH);
            const std::size_t produced = buffer_.size() - z_.avail_out;
            if (produced > 0 && !sink(std::string_view(buffer_.data(), produced))) return false;
            if (status == Z_STREAM_END) {
                ended_ = true;
                const std::string_view rest(reinterpret_cast<const char*>(z_.next_in), z_.avail_in);
                return rest.empty() || Feed(rest, sink, error);
            }
            if (status == Z_BUF_ERROR || (status == Z_OK && z_.avail_in == 0 && z_.avail_out > 0))
                return true;
            if (status != Z_OK) {
                error = z_.msg ? z_.msg : "the data is not " + Coding();
                return false;
            }
        }
    }
    bool Ended() const override { return ended_; }

private:
    // Only another gzip member may follow the end of one; anything else is not the document's.
    bool NextMember(std::string_view coded, const ContentDecoder::Sink& sink, std::string& error) {
        if (!Hold(coded)) return true;
        if (held_[0] != '\x1f' || held_[1] != '\x8b') {
            trailing_ = true;
            held_.clear();
            return true;
        }
        inflateReset(&z_);
        ended_ = false;
        return Feed(TakeHeld(), sink, error);
    }
    // Keeps `coded` with what was held before: true once there are the two bytes that tell the form.
    bool Hold(std::string_view coded) {
        held_.append(coded);
        return held_.size() >= 2;
    }
    std::string TakeHeld() {
        std::string held = std::move(held_);
        held_.clear();
        return held;
    }
    static bool IsZlibHeader(std::string_view two) {
        const auto first = static_cast<unsigned char>(two[0]);
        const auto second = static_cast<unsigned char>(two[1]);
        return (first & 0x0f) == Z_DEFLATED && (first * 256 + second) % 31 == 0;
    }
    void Open(int windowBits) {
        inflateInit2(&z_, windowBits);
        open_ = true;
    }

    const bool gzip_;
    z_stream z_{};
    bool open_ = false;
    bool ended_ = false;
    bool trailing_ = false;  // bytes that are no gzip member followed the end
    std::string held_;       // the first bytes of a stream, until they tell its form
};

class BrotliStage final : public ContentDecoder::Stage {
public:
    explicit BrotliStage(std::string coding)
        : Stage(std::move(coding)), state_(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr)) {}
    ~BrotliStage() override { BrotliDecoderDestroyInstance(state_); }

    bool Feed(std::string_view coded, const ContentDecoder::Sink& sink, std::string& error) override {
        if (ended_) return true;  // what follows the end of the stream is not the document's
        auto next = reinterpret_cast<const uint8_t*>(coded.data());
        std::size_t left = coded.size();
        for (;;) {
            auto out = reinterpret_cast<uint8_t*>(buffer_.data());
            std::size_t room = buffer_.size();
            const BrotliDecoderResult result =
                BrotliDecoderDecompressStream(state_, &left, &next, &room, &out, nullptr);
            const std::size_t produced = buffer_.size() - room;
            if (produced > 0 && !sink(std::string_view(buffer_.data(), produced))) return false;
            if (result == BROTLI_DECODER_RESULT_SUCCESS) ended_ = true;
            if (result == BROTLI_DECODER_RESULT_SUCCESS || result == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT)
                return true;
            if (result == BROTLI_DECODER_RESULT_ERROR) {
                error = BrotliDecoderErrorString(BrotliDecoderGetErrorCode(state_));
                return false;
            }
        }
    }
    bool Ended() const override { return ended_; }

private:
    BrotliDecoderState* state_;
    bool ended_ = false;
};

}  // namespace

ContentDecoder::ContentDecoder(std::string_view codings) {
    std::vector<std::string> applied = CodingsOf(codings);
    for (auto coding = applied.rbegin(); coding != applied.rend(); ++coding) {
        if (*coding == "gzip" || *coding == "x-gzip" || *coding == "deflate")
            stages_.push_back(std::make_unique<ZlibStage>(*coding));
        else if (*coding == "br")
            stages_.push_back(std::make_unique<BrotliStage>(*coding));
        else if (unknown_.empty())
            unknown_ = *coding;
    }
}

ContentDecoder::~ContentDecoder() = default;

bool ContentDecoder::Encodes(std::string_view codings) {
    return !CodingsOf(codings).empty();
}

bool ContentDecoder::Feed(std::string_view coded, const Sink& sink) {
    if (!unknown_.empty()) {
        error_ = "content unencoding failed: the coding " + unknown_ + " is not supported";
        return false;
    }
    fed_ = fed_ || !coded.empty();
    return FeedFrom(0, coded, sink);
}

bool ContentDecoder::FeedFrom(std::size_t stage, std::string_view coded, const Sink& sink) {
    if (stage == stages_.size()) return sink(coded);
    std::string error;
    const bool fed = stages_[stage]->Feed(
        coded, [&](std::string_view decoded) { return FeedFrom(stage + 1, decoded, sink); }, error);
    if (!error.empty()) error_ = "content unencoding failed (" + stages_[stage]->Coding() + "): " + error;
    return fed;
}

bool ContentDecoder::Finish() {
    // A body without any byte (a HEAD, a 304) has nothing to decode.
    if (!fed_) return true;
    for (const auto& stage : stages_) {
        if (stage->Ended()) continue;
        error_ = "content unencoding failed (" + stage->Coding() + "): the compressed stream is cut short";
        return false;
    }
    return true;
}

}  // namespace tramel
