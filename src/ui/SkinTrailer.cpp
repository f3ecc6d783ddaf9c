/*
 * Finds the text behind a skin's bitmap data and prepares it for display. ReadSkinTrailerOf loads
 * the end of the file and hands it to ReadSkinTrailer, which searches for the closing tag first,
 * then for the opening tag before it, and lets SplitAddress part the address from the text.
 */
#include "ui/SkinTrailer.h"

#include <algorithm>
#include <fstream>

#include "platform/Ascii.h"

namespace tramel {
namespace {

constexpr std::string_view kOpenTag = "<SKININFO>";
constexpr std::string_view kCloseTag = "</SKININFO>";
constexpr std::string_view kUrlOpen = "<URL>";
constexpr std::string_view kUrlClose = "</URL>";

// Where `tag` begins nearest the end of `file`, at most `within` bytes before the end and not after
// `before`; npos when it does not.
size_t FindBackwards(std::string_view file, std::string_view tag, size_t within, size_t before) {
    // The min keeps a file shorter than `within` from wrapping the unsigned subtraction; the
    // search then starts at 0.
    const size_t earliest = file.size() - std::min(within, file.size());
    // The tag must end by `before`, so before - tag.size() is its last possible start. For a
    // 600-byte file and the 11-byte closing tag, starts 581 to 589 count. Testing the size first
    // prevents a wrap here too.
    if (before < tag.size() || before - tag.size() < earliest) return std::string_view::npos;
    const size_t at = file.rfind(tag, before - tag.size());
    return at != std::string_view::npos && at >= earliest ? at : std::string_view::npos;
}

// "<URL>" comes out of the text whatever follows; the address and "</URL>" only when the closing tag
// follows it.
SkinInfo SplitAddress(std::string text) {
    SkinInfo info;
    const size_t open = text.find(kUrlOpen);
    if (open != std::string::npos) {
        text.erase(open, kUrlOpen.size());
        // Once "<URL>" is erased, the address begins at `open`: "Ann <URL>abc</URL>!" has become
        // "Ann abc</URL>!", which gives the address "abc" and the text "Ann !".
        const size_t close = text.find(kUrlClose, open);
        if (close != std::string::npos) {
            info.address = text.substr(open, close - open);
            text.erase(open, close + kUrlClose.size() - open);
        }
    }
    info.text = std::move(text);
    return info;
}

size_t CountLineBreaks(std::string_view text) {
    size_t count = 0;
    for (size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++count;
    return count;
}

}  // namespace

std::optional<SkinInfo> ReadSkinTrailer(std::string_view file) {
    const size_t close = FindBackwards(file, kCloseTag, kSkinInfoCloseWithin, file.size());
    if (close == std::string_view::npos) return std::nullopt;
    const size_t open = FindBackwards(file, kOpenTag, kSkinInfoOpenWithin, close);
    if (open == std::string_view::npos) return std::nullopt;
    const size_t textStart = open + kOpenTag.size();
    return SplitAddress(std::string(file.substr(textStart, close - textStart)));
}

std::optional<SkinInfo> ReadSkinTrailerOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    // Both tag limits are measured from the end, so this tail gives the same result as the whole
    // file.
    const std::streamoff tail = std::min<std::streamoff>(size, kSkinInfoOpenWithin);
    std::string bytes(static_cast<size_t>(tail), '\0');
    if (!in.seekg(size - tail) || !in.read(bytes.data(), tail)) return std::nullopt;
    return ReadSkinTrailer(bytes);
}

bool SkinAddressOpens(std::string_view address) {
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

SkinInfoLabel LayoutSkinInfo(std::string_view text) {
    // Counted before a break is appended, so a text that had none stays at 24.
    const size_t breaks = CountLineBreaks(text);
    SkinInfoLabel label{std::string(text), breaks == 1 ? 30 : 24};
    if (breaks == 0) label.text += "\r\n";
    return label;
}

}  // namespace tramel
