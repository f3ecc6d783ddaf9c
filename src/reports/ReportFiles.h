#pragma once
// The small file chores every report page and log shares: logs read as lines with a size limit, pages
// and logs written whole as CR LF lines, lists sorted as text without regard to case.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// No log or page the reports read may be larger than this; a larger one counts as unreadable.
inline constexpr std::size_t kMaxReportFileBytes = 64u << 20;

// The lines of a text file without their ends; empty when it is missing, unreadable or too large.
std::vector<std::string> LoadLines(const std::filesystem::path& file);
// Writes `lines`, each ended by CR LF, atomically; false when the file could not be written.
bool SaveLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

bool FileExists(const std::filesystem::path& file);
bool DirectoryExists(const std::filesystem::path& dir);
// Deletes a file when it exists; a failure is ignored (the next run tries again).
void DeleteFile(const std::filesystem::path& file);

// Whether `a` sorts before `b` as text without regard to ASCII case.
bool LessNoCase(std::string_view a, std::string_view b);
// Sorts `lines` as text without regard to case; equal lines keep their order.
void SortNoCase(std::vector<std::string>& lines);

}  // namespace tramel
