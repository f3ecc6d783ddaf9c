#pragma once
// "import.log" in the download directory: one line per started import,
//   date ";" time ";" URL ";" "directory" ";"
// with the system's short date and time texts. The URL is written in double quotes when it holds ";"
// or a double quote, so that the fields after it stay where they belong.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

inline constexpr const char* kImportLogName = "import.log";

struct ImportLogLine {
    std::string date, time, url, dir;
};

ImportLogLine ReadImportLogLine(std::string_view line);
// Without the line end.
std::string WriteImportLogLine(const ImportLogLine& line);
// The line of an import of `url` into `dir` started `now`.
ImportLogLine NewImportLogLine(const std::string& url, const std::string& dir,
                               std::time_t now = std::time(nullptr));

// The lines of a log file, CR LF or LF ended; nothing when it cannot be read or is beyond the size
// any log reaches, with the reason in `why`.
std::optional<std::vector<std::string>> ReadImportLog(const std::filesystem::path& file, std::string& why);

// The directories, each once and in log order, of the lines recording an import of `url`. Lines are
// matched on their URL field, so http://a/x does not match a line of http://a/x.html.
std::vector<std::string> ImportDirsOf(const std::vector<std::string>& lines, std::string_view url);

// Appends `line` with CR LF to `file` (created when missing) and flushes it; false when that fails.
bool AppendImportLogLine(const std::filesystem::path& file, const ImportLogLine& line);

}  // namespace tramel
