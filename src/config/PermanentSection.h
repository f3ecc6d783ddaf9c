#pragma once
// How the permanent links sit in a configuration file: section "LoadPermanent", the activity letters
// under "inactive", and line k (from 1) in pieces of at most 1000 characters under the keys k, k-,
// k--, ... (long lines stay within what older readers of the format accept per value).
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniFile.h"

namespace tramel {

inline constexpr const char* kPermanentSection = "LoadPermanent";
inline constexpr std::size_t kPermanentPieceLength = 1000;

struct PermanentSection {
    std::vector<std::string> lines;
    // One letter per line: "a" active, "i" inactive.
    std::string inactiveFlags;
};

// Reads the lines up to the first empty one; the letters are lower-cased and completed with "a" up to
// the number of lines.
PermanentSection ReadPermanentSection(const IniFile& trc);
// Replaces the whole section: "inactive" only when a letter is "i", then every line in pieces.
void WritePermanentSection(IniFile& trc, const PermanentSection& section);
// Writes the letters alone, leaving the lines as they are.
void WriteInactiveFlags(IniFile& trc, std::string_view inactiveFlags);

}  // namespace tramel
