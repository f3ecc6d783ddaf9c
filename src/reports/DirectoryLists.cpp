/*
 * Lists the files and subfolders of a folder, filtered by name, pattern or type. The single-folder
 * searches go through ForEachEntry directly; the recursive ones go through WalkFiles, which calls
 * it for each folder it enters, and they differ in their filter and in where the results land.
 * Nothing is kept between calls. A folder that cannot be opened adds nothing and raises no error,
 * so to the caller it looks like an empty one.
 */
#include "reports/DirectoryLists.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/text/UrlHtml.h"
#include "pages/links/CompareFileTypes.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"
#include "reports/ReportFiles.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

// Calls `each` for every entry of `dir` (none when it cannot be read). Symbolic links are taken as
// what they are, never followed into another directory.
template <typename Each>
void ForEachEntry(const std::string& dir, Each each) {
    std::error_code error;
    // The error_code forms keep the loop from throwing: a failed step sets `error` and ends the
    // listing with what was found so far. A link to a directory is passed on as a file, so the
    // recursion cannot run in circles through it.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        const bool isDir = it->is_directory(ignored) && !it->is_symlink(ignored);
        each(it->path().filename().string(), isDir);
    }
}

// Walks the files below `dir` down to `depth` levels, a subdirectory's files where it is met.
template <typename Take>
void WalkFiles(std::string dir, int depth, const KeepAlive& keepAlive, Take take) {
    // Called once for each folder entered, before it is read, so a long walk gives the caller
    // regular turns.
    if (keepAlive) keepAlive();
    if (dir.empty()) return;
    dir = WithSeparator(std::move(dir));
    ForEachEntry(dir, [&](const std::string& name, bool isDir) {
        if (!isDir)
            take(dir + name, name);
        else if (depth > 0)
            WalkFiles(dir + name, depth - 1, keepAlive, take);
    });
}

}  // namespace

// Keeps the last separator and accepts both kinds: "a/b\c.htm" gives "a/b\". A bare file name
// gives an empty string.
std::string StripFileName(std::string_view path) {
    const size_t last = path.find_last_of("/\\");
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::vector<std::string> FindDirList(const std::string& dir, std::string_view marker) {
    struct Stamped {
        fs::file_time_type stamp;
        std::string name;
    };
    std::vector<Stamped> found;
    const std::string base = WithSeparator(dir);
    ForEachEntry(base, [&](const std::string& name, bool isDir) {
        if (!isDir) return;
        if (!marker.empty() && !FindNoCase(base + name, marker)) return;
        std::error_code ignored;
        // If the time cannot be read, the call returns the smallest time value, so that folder
        // sorts to the front.
        found.push_back({fs::last_write_time(base + name, ignored), name});
    });
    // Oldest first; folders with equal times are ordered by name, since the directory itself
    // promises no order.
    std::sort(found.begin(), found.end(), [](const Stamped& a, const Stamped& b) {
        if (a.stamp != b.stamp) return a.stamp < b.stamp;
        return LessNoCase(a.name, b.name);
    });
    std::vector<std::string> names;
    names.reserve(found.size());
    for (Stamped& entry : found) names.push_back(std::move(entry.name));
    return names;
}

std::vector<std::string> FindMatchingFiles(const std::string& dir, std::string_view mask) {
    std::vector<std::string> names;
    const std::string base = WithSeparator(dir);
    ForEachEntry(base, [&](const std::string& name, bool isDir) {
        // The mask is tested against the full path, but only the bare name is returned.
        if (!isDir && MatchesAnyPattern(base + name, mask)) names.push_back(name);
    });
    return names;
}

// Compares without regard to case. A pattern without "*" must equal the name; otherwise its pieces
// between the stars are searched for from left to right, each behind the one before.
bool compareDateiname(std::string_view name, std::string_view pattern) {
    const std::string lowName = LowerAscii(name);
    const std::string lowPattern = LowerAscii(pattern);
    if (lowName == lowPattern) return true;
    if (lowPattern.find('*') == std::string::npos) return false;

    std::vector<std::string_view> segments;
    for (std::string_view rest = lowPattern;;) {
        const size_t star = rest.find('*');
        // "a*b" gives "a" and "b", and "a*" gives "a" and an empty last segment. The views point
        // into lowPattern, which must outlive them.
        segments.push_back(rest.substr(0, star));
        if (star == std::string_view::npos) break;
        rest.remove_prefix(star + 1);
    }
    // An empty segment never "occurs", as the start of a pattern beginning with "*" shows.
    const auto occurs = [](std::string_view segment, std::string_view text) {
        return !segment.empty() && text.find(segment) != std::string_view::npos;
    };
    std::string_view rest = lowName;
    size_t i = 0;
    if (!occurs(segments[0], rest)) return false;
    while (!rest.empty() && i < segments.size() && occurs(segments[i], rest)) {
        rest.remove_prefix(rest.find(segments[i]) + segments[i].size());
        ++i;
        const std::string_view next = i < segments.size() ? segments[i] : std::string_view();
        if (!next.empty() && !occurs(next, rest)) return false;
        if (next.find(kPathSep) == std::string_view::npos && rest.find(kPathSep) != std::string_view::npos)
            return false;
    }
    return true;
}

void VerzList(std::string dir, std::vector<std::string>& list, std::string_view pattern, int depth,
              const KeepAlive& keepAlive) {
    // The pattern is compared with the full path, and matches go to the end of the list in the
    // order met.
    WalkFiles(std::move(dir), depth, keepAlive, [&](const std::string& path, const std::string&) {
        if (compareDateiname(path, pattern)) list.push_back(path);
    });
}

std::vector<std::string> ListAllFiles(std::string dir, int depth, const KeepAlive& keepAlive) {
    std::vector<std::string> files;
    WalkFiles(std::move(dir), depth, keepAlive,
              [&files](const std::string& path, const std::string&) { files.push_back(path); });
    return files;
}

void VerzList_types(std::string dir, std::vector<std::string>& list, std::string_view types, int depth,
                    const KeepAlive& keepAlive) {
    // Matches are gathered first and inserted at the front in one go, in reverse order: with x in
    // the list and a, b met, the result is b, a, x.
    std::vector<std::string> met;
    WalkFiles(std::move(dir), depth, keepAlive, [&](const std::string& path, const std::string& name) {
        if (compareFileTypes(name, types)) met.push_back(path);
    });
    list.insert(list.begin(), std::make_move_iterator(met.rbegin()), std::make_move_iterator(met.rend()));
}

}  // namespace tramel
