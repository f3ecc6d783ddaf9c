/*
 * Turns files into lists of lines and back for the report code, and keeps file trouble out of its
 * control flow: a failed read yields no lines, a failed write or query yields false, and a failed
 * delete passes silently.
 */
#include "reports/ReportFiles.h"

#include <algorithm>
#include <system_error>

#include "engine/text/StrDiv.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"

namespace tramel {

namespace fs = std::filesystem;

std::vector<std::string> LoadLines(const fs::path& file) {
    std::vector<std::string> lines;
    const std::optional<std::string> text = ReadFileUpTo(file, kMaxReportFileBytes);
    if (!text) return lines;
    ForEachLine(*text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool SaveLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) (text += line) += "\r\n";
    // Only filesystem errors become false; other exceptions, such as running out of memory, still
    // reach the caller.
    try {
        WriteFileAtomic(file, text);
        return true;
    } catch (const fs::filesystem_error&) {
        return false;
    }
}

bool FileExists(const fs::path& file) {
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

bool DirectoryExists(const fs::path& dir) {
    std::error_code ignored;
    return fs::is_directory(dir, ignored);
}

void DeleteFile(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

bool LessNoCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

void SortNoCase(std::vector<std::string>& lines) {
    // Lines that differ only in case compare equal, so stability decides their order: "B", "a",
    // "A" becomes "a", "A", "B".
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
}

}  // namespace tramel
