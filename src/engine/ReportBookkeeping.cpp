#include "engine/ReportBookkeeping.h"

#include <filesystem>
#include <system_error>

#include "engine/LocalFiles.h"
#include "engine/RecordField.h"
#include "engine/text/StrDiv.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace tramel {
namespace {

// The directory containing `path` (no trailing separator).
std::string ParentOf(const std::string& path) {
    std::size_t sep = path.rfind(kPathSep);
    if (sep == std::string::npos) return {};
    return path.substr(0, sep == 0 ? 1 : sep);
}

std::string WithoutTrailingSep(std::string path) {
    while (path.size() > 1 && path.back() == kPathSep) path.pop_back();
    return path;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The directory of `file` when it lies strictly below `root`, in the comparable form; else empty.
std::string DirectoryBelow(const std::string& file, const std::string& root) {
    std::string dir = ParentOf(ShortFilename(file));
    if (dir.empty() || dir == root || !IsInsideDirectory(dir, root)) return {};
    return dir;
}

}  // namespace

std::string WriteReportLine(const ReportLine& line) {
    return line.day + ";" + QuoteField(line.path) + ";" + QuoteField(line.title);
}

ReportLine ReadReportLine(std::string_view text) {
    return {GetField(text, ";", "\"", 0), GetField(text, ";", "\"", 1), GetField(text, ";", "\"", 2)};
}

std::string ImportReportLine(const std::string& startPage, const std::string& downloadDir,
                             std::string_view title, std::time_t now) {
    std::string relative = fs::path(startPage).lexically_relative(downloadDir).generic_string();
    return WriteReportLine({DateToStrSix(now), "../" + relative, ValidDirName(title)});
}

std::string PermanentReportLine(const std::string& target, const std::string& downloadDir,
                                std::string_view title, std::time_t now) {
    std::string path = target;
    if (!downloadDir.empty() && path.starts_with(downloadDir)) path.erase(0, downloadDir.size());
    return WriteReportLine({DateToStrSix(now), path, std::string(title)});
}

std::string reportfile(const std::string& file, const std::string& downloadDir) {
    if (file.empty() || !Exists(file)) return {};
    std::string root = WithoutTrailingSep(ShortFilename(downloadDir));
    std::string dir = DirectoryBelow(file, root);
    if (dir.empty()) return {};
    while (ParentOf(dir) != root && dir.size() > root.size()) dir = ParentOf(dir);
    return dir + kPathSep + "report.htm";
}

std::string FollowParentFile(const std::string& file, std::string_view name, const std::string& downloadDir) {
    if (name.empty()) return {};
    std::string root = WithoutTrailingSep(ShortFilename(downloadDir));
    for (std::string dir = DirectoryBelow(file, root); !dir.empty(); dir = ParentOf(dir)) {
        std::string candidate = dir + kPathSep + std::string(name);
        if (Exists(candidate)) return candidate;
        if (ParentOf(dir) == root) break;
    }
    return {};
}

void NoteSavedFile(ReportBookkeeping& reports, const std::string& file, const std::string& downloadDir) {
    for (const std::string& stale :
         {reportfile(file, downloadDir), FollowParentFile(file, "TramelSL.htm", downloadDir)})
        if (!stale.empty()) reports.DeleteFilesList.push_back(stale);
}

}  // namespace tramel
