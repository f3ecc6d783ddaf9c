/*
 * Expands SZDD data and packs data into it, both around one 4096-byte window that starts as
 * blanks. Expanding checks the header, then replays literals and window matches into a string
 * until the announced length or the input's end. Packing puts the same blanks before the data,
 * searches that text for earlier occurrences and turns text positions into window positions. Both
 * directions must agree on the window's fill, its first write position and the match lengths, so
 * those constants cannot change for one side alone.
 */
#include "platform/Szdd.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "platform/FileSys.h"

namespace tramel {
namespace {

constexpr std::size_t kWindowSize = 4096;
constexpr std::size_t kWindowMask = kWindowSize - 1;
// The window starts full of blanks, and the first byte goes 16 places before its end.
constexpr std::size_t kFirstWritePos = kWindowSize - 16;
constexpr char kWindowFill = ' ';
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
constexpr char kMode = 'A';
constexpr std::size_t kModeAt = 8, kLengthAt = 10;  // byte 9 holds the last character of the name
// A match takes two bytes and gives at most 18: no stream expands more than this many times.
constexpr std::size_t kMostGrowth = kMaxMatch / 2;

unsigned Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t ReadLe32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | Byte(bytes, at + i);
    return value;
}

void AppendLe32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i, value >>= 8) out += static_cast<char>(value & 0xFF);
}

// Replays the stream into `out` until `length` bytes are out or the input ends, whichever comes first.
class StreamExpander {
public:
    // `out` must be empty here, because Done compares its whole size with `length`; it is kept by
    // reference and must outlive this object.
    StreamExpander(std::string_view stream, std::size_t length, std::string& out)
        : in_(stream), length_(length), out_(out) {
        window_.fill(kWindowFill);
    }

    void Run() {
        while (!Done()) {
            unsigned flags = Byte(in_, at_++);
            // Checking Done before each item keeps the reads inside the input and lets the last
            // flag byte serve fewer than eight items.
            for (int item = 0; item < 8 && !Done(); ++item, flags >>= 1) {
                if (flags & 1)
                    Put(in_[at_++]);
                else
                    Match();
            }
        }
    }

private:
    bool Done() const { return out_.size() >= length_ || at_ >= in_.size(); }

    void Put(char c) {
        out_ += c;
        window_[writePos_] = c;
        writePos_ = (writePos_ + 1) & kWindowMask;
    }

    void Match() {
        if (at_ + 1 >= in_.size()) {  // a match cut in half ends the stream
            at_ = in_.size();
            return;
        }
        const unsigned low = Byte(in_, at_), high = Byte(in_, at_ + 1);
        at_ += 2;
        // The high nibble of the second byte holds bits 8 to 11 of the position: bytes F0 F0 give
        // 0x0F0 | 0xF00 = 4080, the slot of the first data byte, and a count of 0 + 3.
        const std::size_t from = low | ((high & 0xF0) << 4);
        const std::size_t count = (high & 0x0F) + kMinMatch;
        // Byte by byte: a match may reach into the bytes it writes itself.
        for (std::size_t k = 0; k < count && out_.size() < length_; ++k)
            Put(window_[(from + k) & kWindowMask]);
    }

    std::string_view in_;
    std::size_t at_ = 0;
    std::size_t length_;
    std::string& out_;
    std::array<char, kWindowSize> window_;
    std::size_t writePos_ = kFirstWritePos;
};

// Finds earlier occurrences in the text the decoder will see: the window's blanks, then the data. Positions
// are indexes into that text; only the last 4096 positions before the current one are reachable.
class MatchFinder {
public:
    explicit MatchFinder(std::string_view text)
        : text_(text), head_(kBuckets, kNone), previous_(kWindowSize, kNone) {}

    // Makes `pos` the newest entry of its bucket's chain. The ring slot reused here belonged to
    // `pos` - 4096, so the chains hold only if positions are inserted one by one in rising order.
    // The last two positions have no three bytes to hash and are left out.
    void Insert(std::size_t pos) {
        if (pos + kMinMatch > text_.size()) return;
        const std::size_t bucket = Hash(pos);
        previous_[pos & kWindowMask] = head_[bucket];
        head_[bucket] = static_cast<std::int64_t>(pos);
    }

    struct Found {
        std::size_t from = 0, length = 0;
    };

    // Walks the chain from the newest position back; a tie keeps the nearer one, as only a longer
    // match replaces the best. A length of 1 or 2 can come back when different bytes share a
    // bucket, so the caller checks it.
    Found Longest(std::size_t pos) const {
        Found best;
        const std::size_t most = std::min(kMaxMatch, text_.size() - pos);
        if (most < kMinMatch) return best;
        std::int64_t candidate = head_[Hash(pos)];
        for (int tries = 0; candidate != kNone && tries < kMaxTries; ++tries) {
            const auto from = static_cast<std::size_t>(candidate);
            // A distance of exactly 4096 still works: the decoder reads that slot just before
            // overwriting it.
            if (from >= pos || pos - from > kWindowSize) break;
            std::size_t length = 0;
            while (length < most && text_[from + length] == text_[pos + length]) ++length;
            if (length > best.length) best = {from, length};
            if (length == most) break;
            candidate = previous_[from & kWindowMask];
        }
        return best;
    }

private:
    static constexpr std::int64_t kNone = -1;
    static constexpr std::size_t kBucketBits = 15;
    static constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;
    static constexpr int kMaxTries = 128;

    std::size_t Hash(std::size_t pos) const {
        const std::uint32_t key =
            (Byte(text_, pos) << 16) | (Byte(text_, pos + 1) << 8) | Byte(text_, pos + 2);
        return (key * 2654435761u) >> (32 - kBucketBits);
    }

    std::string_view text_;
    std::vector<std::int64_t> head_;
    std::vector<std::int64_t> previous_;
};

// Writes items eight to a flag byte, the lowest bit first; a set bit marks a literal.
class ItemWriter {
public:
    explicit ItemWriter(std::string& out) : out_(out) {}

    void Literal(char c) {
        Begin();
        out_[flagsAt_] = static_cast<char>(Byte(out_, flagsAt_) | (1u << items_));
        out_ += c;
        ++items_;
    }

    void Match(std::size_t windowPos, std::size_t length) {
        Begin();
        out_ += static_cast<char>(windowPos & 0xFF);
        // Window position 0x123 with length 5 becomes 23 12: the low byte, then 0x10 for the top
        // bits and 5 - 3 = 2.
        out_ += static_cast<char>(((windowPos >> 4) & 0xF0) | (length - kMinMatch));
        ++items_;
    }

private:
    // Opens a flag byte only when an item needs one, so eight items leave no empty flag byte
    // behind. It starts as zero, and matches rely on that: they leave their bit clear.
    void Begin() {
        if (items_ < 8 && flagsAt_ != std::string::npos) return;
        flagsAt_ = out_.size();
        out_ += '\0';
        items_ = 0;
    }

    std::string& out_;
    std::size_t flagsAt_ = std::string::npos;
    unsigned items_ = 0;
};

}  // namespace

bool IsSzdd(std::string_view bytes) {
    return bytes.starts_with(kSzddMagic);
}

std::optional<SzddExpanded> SzddExpand(std::string_view file, std::size_t maxBytes) {
    if (file.size() < kSzddHeaderSize || !IsSzdd(file) || file[kModeAt] != kMode) return std::nullopt;
    const std::uint32_t length = ReadLe32(file, kLengthAt);
    if (length > maxBytes) return std::nullopt;
    const std::string_view stream = file.substr(kSzddHeaderSize);
    SzddExpanded expanded;
    // Reserving by the announced length alone would let a tiny file claim much memory: ten stream
    // bytes that announce a million reserve only 90.
    expanded.bytes.reserve(std::min<std::size_t>(length, stream.size() * kMostGrowth));
    StreamExpander(stream, length, expanded.bytes).Run();
    expanded.complete = expanded.bytes.size() == length;
    return expanded;
}

std::string SzddCompress(std::string_view data, char lastNameChar) {
    if (data.size() > UINT32_MAX) throw std::length_error("SZDD holds less than 4 GiB");
    std::string out(kSzddMagic);
    out += kMode;
    out += lastNameChar;
    AppendLe32(out, static_cast<std::uint32_t>(data.size()));

    const std::string text = std::string(kWindowSize, kWindowFill) + std::string(data);
    MatchFinder finder(text);
    for (std::size_t pos = 0; pos < kWindowSize; ++pos) finder.Insert(pos);
    ItemWriter items(out);
    for (std::size_t pos = kWindowSize; pos < text.size();) {
        // For data of three blanks, position 4095 matches at 4096 with length 3 and is written as
        // window position (4095 + 4080) & 4095 = 4079, which is blank from the start.
        const MatchFinder::Found found = finder.Longest(pos);
        const std::size_t step = found.length >= kMinMatch ? found.length : 1;
        if (step == 1)
            items.Literal(text[pos]);
        else  // text position p sits in the window at p - 16, as the first data byte sits at 4096 - 16
            items.Match((found.from + kFirstWritePos) & kWindowMask, found.length);
        // Positions inside a match are inserted too, so later matches can start there; this loop
        // is also what advances `pos`.
        for (std::size_t end = pos + step; pos < end; ++pos) finder.Insert(pos);
    }
    return out;
}

std::int64_t ExpandFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    // Data without a single match costs nine bytes for eight, so the largest content can need an
    // eighth more, plus the header.
    const std::size_t mostRead = kExpandMaxBytes + kExpandMaxBytes / 8 + kSzddHeaderSize;
    std::optional<std::string> bytes = ReadFileUpTo(source, mostRead);
    if (!bytes) return kExpandCannotOpen;
    std::string content;
    if (IsSzdd(*bytes)) {
        std::optional<SzddExpanded> expanded = SzddExpand(*bytes, kExpandMaxBytes);
        if (!expanded) return kExpandDamaged;
        content = std::move(expanded->bytes);
    } else {
        if (bytes->size() > kExpandMaxBytes) return kExpandCannotOpen;
        content = std::move(*bytes);
    }
    try {
        WriteFileAtomic(target, content);
    } catch (const std::filesystem::filesystem_error&) {
        return kExpandCannotOpen;
    }
    return static_cast<std::int64_t>(content.size());
}

}  // namespace tramel
