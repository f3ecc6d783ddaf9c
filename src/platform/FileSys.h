#pragma once
// File services the program relies on everywhere: whole-file writes that never leave a half-written file,
// name lookup without regard to case (files written by other versions may differ in case), free space.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tramel {

// The folder of `file` as the system resolves it ("." for a bare name, "/" at the root), taken from the
// text: splitting the path into names costs more than the rest of a small file's save.
std::string FolderOf(const std::filesystem::path& file);

// Whether a write waits until its data is on the disk. Files the program keeps for itself (lists, logs,
// settings) must survive a crash; downloaded documents can be fetched again, and waiting for each of
// thousands of them would cost more than the download.
enum class Durability { Durable, Refetchable };

// Writes `data` to a file beside `target` that gets the name `target` only once it holds all of it (an
// existing target is replaced by a rename), so readers see either the old or the new content, whatever
// happens to the program. Only a Durable write also survives a
// crash of the whole system; a Refetchable one may then be found incomplete. An existing target keeps its
// permission bits. Throws
// std::filesystem::filesystem_error on failure (the target is then left untouched).
void WriteFileAtomic(const std::filesystem::path& target, std::string_view data,
                     Durability durability = Durability::Durable);

// Appends all of `text` to `file` (made when missing) or nothing: what a failed write (a full disk) put
// there is cut off again, so a log of lines never ends in half a line of this program's. False, with
// errno set, when it failed.
bool AppendWhole(const std::filesystem::path& file, std::string_view text);

// When `file` was last written, as calendar time; none when it cannot be read.
std::optional<std::time_t> ModificationTime(const std::filesystem::path& file);

// Opens a new file named `base` + a unique suffix for reading and writing (mode 0666 narrowed by the
// umask); -1 with errno set when that fails.
int CreateUniqueFile(const std::filesystem::path& base, std::filesystem::path& made);
// Writes all of `data` to the open file `fd`; false (errno set) when that fails.
bool WriteAll(int fd, std::string_view data);

// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
// The whole content of a file that holds at most `maxBytes`; nothing when it cannot be read or is larger,
// so that a file from elsewhere can never make the program hold more than that.
std::optional<std::string> ReadFileUpTo(const std::filesystem::path& file, std::size_t maxBytes);

// The entry of `dir` named `name` compared without regard to ASCII case; the exact name wins when present.
std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& dir, std::string_view name);

// Bytes available to the user on the file system holding `path`, or its nearest existing parent.
std::optional<std::uint64_t> FreeSpace(const std::filesystem::path& path);
// The mount point of the file system holding `path` or its nearest existing parent: what messages name
// as "the drive".
std::filesystem::path MountPoint(const std::filesystem::path& path);

}  // namespace tramel
