#pragma once
// The SZDD format of the LZ expansion functions (what the "compress" tool writes): installer members and
// ".bm_" skins arrive in it, and the packer that builds the installer writes it. A 14-byte header (magic,
// mode "A", the last character of the file's name, the expanded length) followed by an LZSS stream over a
// window of 4096 bytes. Files that arrive in this form come from elsewhere, so every read is checked: a
// damaged file yields fewer bytes or none, never a read outside its data.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

inline constexpr std::string_view kSzddMagic{"SZDD\x88\xF0\x27\x33", 8};
inline constexpr std::size_t kSzddHeaderSize = 14;

// Whether `bytes` begins with the SZDD magic; a file that does not is no compressed file and is taken as
// it is.
bool IsSzdd(std::string_view bytes);

struct SzddExpanded {
    std::string bytes;
    // The stream held every byte the header announced; a truncated stream gives the bytes it held.
    bool complete = false;
};

// The expanded content of the SZDD file `file`; nothing when its header is cut short, has another magic
// or mode, or announces more than `maxBytes`.
std::optional<SzddExpanded> SzddExpand(std::string_view file, std::size_t maxBytes);

// `data` as an SZDD file; `lastNameChar` is the header's reminder of the expanded file's name (0 for
// none). Throws std::length_error for data of 4 GiB or more, which the header cannot announce.
std::string SzddCompress(std::string_view data, char lastNameChar = '\0');

// What ExpandFile reports instead of a byte count.
inline constexpr std::int64_t kExpandCannotOpen = -1;  // the source could not be read or the target made
inline constexpr std::int64_t kExpandDamaged = -2;     // an SZDD file whose header is damaged or too big

// The largest file ExpandFile reads, and the most it writes: more than any member or skin needs, and a
// file from elsewhere can never make the program hold more.
inline constexpr std::size_t kExpandMaxBytes = std::size_t{256} << 20;

// Writes the expanded content of the file `source` to `target` (a file that is not SZDD is copied as it
// is) and returns the number of bytes written, or one of the errors above. The target is written whole
// or not at all.
std::int64_t ExpandFile(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace tramel
