#pragma once
// The archive that the installer carries behind its own image: the members' bytes back to back, then
// a list read from the end of the file, "||" followed by the entries "name;size|", last member first,
// and at most 28 bytes after the last "|". Entry 0 is the installer image itself (its size is where
// the members begin); a size of 0 is a directory; a name beginning with "?" is left out when data of
// an earlier installation was met. The installer file may come from anywhere, so the list is checked
// whole before anything is written: every name must stay inside the installation directory and every
// size must lie inside the file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// Separator of the names inside the list, whatever the system's.
inline constexpr char kArchiveNameSep = '\\';
// The most bytes after the list's last "|".
inline constexpr std::size_t kArchiveMaxTail = 28;
// Members are copied in blocks of this size.
inline constexpr std::size_t kArchiveCopyBlock = 1025;

// The text before the first ";" of an entry.
std::string EntryName(std::string_view entry);
// The decimal number after the first ";" of an entry; 0 when there is none.
std::uint64_t EntrySize(std::string_view entry);
// `target` with its last character replaced by "_": where a member is copied before it is expanded.
std::filesystem::path TemporaryName(const std::filesystem::path& target);
// The member's name relative to the installation directory, with the system's separator and without
// its "?"; empty when the name could leave the directory (absolute, "..") or ends with "_".
std::filesystem::path MemberPath(std::string_view name);
// Whether the name marks a member left out after data of an earlier installation was met.
bool IsOptionalMember(std::string_view name);

enum class ArchiveState { Read, Missing, Damaged };

struct ArchiveList {
    ArchiveState state = ArchiveState::Missing;
    std::vector<std::string> entries;  // entry 0 first; empty unless Read
};

// The list at the end of `installer`. Damaged: no "|" among the last 29 bytes, no "||" before the start
// of the file, an entry without a size, a name that would leave the installation directory, or sizes
// that reach past the list.
ArchiveList ReadArchiveList(const std::filesystem::path& installer);

}  // namespace tramel
