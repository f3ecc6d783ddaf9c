#pragma once
// The text a skin's maker may put behind the bitmap data: "<SKININFO>", the text, "</SKININFO>" and at
// most 8 more bytes, the whole within the file's last 501 bytes. An address inside the text, between
// "<URL>" and "</URL>", is shown apart from it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

// How far from the end of the file each tag may begin.
inline constexpr std::size_t kSkinInfoCloseWithin = 19;
inline constexpr std::size_t kSkinInfoOpenWithin = 501;

struct SkinInfo {
    std::string text;     // without the address and its tags
    std::string address;  // empty when the text gives none
};

// The trailer at the end of `file` (the file's last bytes are enough); nothing when it has none.
std::optional<SkinInfo> ReadSkinTrailer(std::string_view file);
// The trailer of the skin file at `path`, reading only its last bytes.
std::optional<SkinInfo> ReadSkinTrailerOf(const std::filesystem::path& path);

// Whether the address of a trailer may be opened in the browser: a skin comes from anyone, so only an
// http or https address is.
bool SkinAddressOpens(std::string_view address);

// How the information window shows the text: a text without a line break (CR LF) gets one, and the label
// sits at 30 when the text had exactly one, else at 24.
struct SkinInfoLabel {
    std::string text;
    int top = 24;
};
SkinInfoLabel LayoutSkinInfo(std::string_view text);

}  // namespace tramel
