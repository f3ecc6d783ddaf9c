#include "engine/ReportBookkeeping.h"

#include <sys/stat.h>

#include <algorithm>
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

// Where a file lies, resolved once (links and "." / ".." on disk): the download directory `root` and the
// file's directory `dir` when that lies strictly below `root`, else empty. Both are in the comparable
// form, so that lying below is a matter of text from here on.
struct Placement {
    std::string root;
    std::string dir;
};

Placement PlacementOf(const std::string& file, const std::string& downloadDir) {
    // A file saved under plain names needs no resolution on disk: its text already is comparable.
    const bool plain = IsPlainlyInside(file, downloadDir);
    const auto comparable = [plain](const std::string& path) {
        return plain ? fs::path(path).lexically_normal().string() : ShortFilename(path);
    };
    Placement placement{WithoutTrailingSep(comparable(downloadDir)), ParentOf(comparable(file))};
    std::string prefix = placement.root == "/" ? placement.root : placement.root + kPathSep;
    if (placement.root.empty() || placement.dir == placement.root || !placement.dir.starts_with(prefix))
        placement.dir.clear();
    return placement;
}

std::string ReportPageOf(const Placement& placement) {
    if (placement.dir.empty()) return {};
    std::string dir = placement.dir;
    while (ParentOf(dir) != placement.root && dir.size() > placement.root.size()) dir = ParentOf(dir);
    return dir + kPathSep + "report.htm";
}

std::string NearestParentFile(const Placement& placement, std::string_view name) {
    for (std::string dir = placement.dir; !dir.empty(); dir = ParentOf(dir)) {
        std::string candidate = dir + kPathSep + std::string(name);
        if (Exists(candidate)) return candidate;
        if (ParentOf(dir) == placement.root) break;
    }
    return {};
}

// Whether `file` is named directly in `downloadDir` (no link, "." or ".." in between): it then lies in no
// directory below it and no report page lists it, which is told without resolving paths on disk. Only
// a symbolic link there could lead elsewhere.
bool DirectlyIn(const std::string& file, const std::string& downloadDir) {
    if (!downloadDir.ends_with(kPathSep) || !file.starts_with(downloadDir)) return false;
    std::string_view name = std::string_view(file).substr(downloadDir.size());
    if (name.empty() || name == "." || name == ".." || name.find(kPathSep) != std::string_view::npos)
        return false;
    struct stat info {};
    return fs::path(downloadDir).lexically_normal() == fs::path(downloadDir) &&
           (lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode));
}

}  // namespace

std::string WriteReportLine(const ReportLine& line) {
    return line.day + ";" + QuoteField(line.path) + ";" + QuoteField(line.title);
}

ReportLine ReadReportLine(std::string_view text) {
    // The record quoting gives back the quotes that WriteReportLine doubled.
    FieldReader reader(text, ";", "\"", Quoting::Record);
    ReportLine line;
    for (std::string* field : {&line.day, &line.path, &line.title})
        if (!reader.Next(field)) break;
    return line;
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
    return ReportPageOf(PlacementOf(file, downloadDir));
}

std::string FollowParentFile(const std::string& file, std::string_view name, const std::string& downloadDir) {
    if (name.empty()) return {};
    return NearestParentFile(PlacementOf(file, downloadDir), name);
}

void NoteSavedFile(ReportBookkeeping& reports, const std::string& file, const std::string& downloadDir) {
    // The pages depend on the download directory and the file's directory only.
    std::string directory = downloadDir + '\n' + ParentOf(file);
    if (reports.NotedDirectories.contains(directory) || DirectlyIn(file, downloadDir)) return;
    Placement placement = PlacementOf(file, downloadDir);
    std::string reportPage = file.empty() || !Exists(file) ? std::string() : ReportPageOf(placement);
    // Every file of a directory names the same pages: each is noted once, not once per file saved.
    std::vector<std::string>& pending = reports.DeleteFilesList;
    for (const std::string& stale : {reportPage, NearestParentFile(placement, "TramelSL.htm")})
        if (!stale.empty() && std::find(pending.begin(), pending.end(), stale) == pending.end())
            pending.push_back(stale);
    // A missing file names no report page yet: the next one saved there has to be looked at again.
    if (!reportPage.empty()) reports.NotedDirectories.insert(std::move(directory));
}

}  // namespace tramel
