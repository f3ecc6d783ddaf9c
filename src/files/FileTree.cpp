/*
 * Removes, measures and tests directory trees with the std::filesystem calls that report errors by
 * code instead of throwing. The recursive functions share one lister that goes through a single
 * level and tells the callback whether an entry is a real directory; the callback decides whether
 * to descend. Removal of an empty directory passes through the checks for its kind, its place
 * below the root and its content first.
 */
#include "files/FileTree.h"

#include <filesystem>
#include <system_error>

#include "engine/LocalFiles.h"
#include "platform/Paths.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

bool IsRealDirectory(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

// Calls `each` for every entry of `dir` with whether it is a directory to walk into.
template <typename Each>
void ForEachEntry(const fs::path& dir, Each each) {
    std::error_code error;
    fs::directory_iterator it(dir, error), end;
    // A read error ends the loop silently, so callers see only the entries listed up to then.
    for (; !error && it != end; it.increment(error)) each(it->path(), IsRealDirectory(it->path()));
}

}  // namespace

bool DeleteTree(const std::string& dir) {
    if (!IsRealDirectory(dir)) {
        std::error_code error;
        return fs::remove(dir, error) && !error;
    }
    bool all = true;
    ForEachEntry(dir, [&all](const fs::path& entry, bool isDir) {
        if (isDir) {
            // The recursive call stands left of && so that an earlier failure does not skip it.
            all = DeleteTree(entry.string()) && all;
        } else {
            std::error_code error;
            all = fs::remove(entry, error) && all;
        }
    });
    std::error_code error;
    // Removes only an empty directory, so anything left inside, even an entry the listing never
    // reached, makes the result false.
    return fs::remove(dir, error) && all;
}

bool IsDirEmpty(const std::string& dir) {
    std::error_code error;
    fs::directory_iterator it(dir, error);
    return error || it == fs::directory_iterator();
}

std::int64_t DirSize(const std::string& dir, std::vector<std::string>* files) {
    std::int64_t total = 0;
    ForEachEntry(dir, [&](const fs::path& entry, bool isDir) {
        if (isDir) {
            total += DirSize(entry.string(), files);
            return;
        }
        std::error_code error;
        if (fs::symlink_status(entry, error).type() == fs::file_type::regular) {
            const auto size = fs::file_size(entry, error);
            if (!error) total += static_cast<std::int64_t>(size);
        }
        if (files) files->push_back(entry.string());
    });
    return total;
}

bool HoldsNoFile(const std::string& dir) {
    bool none = true;
    ForEachEntry(dir, [&none](const fs::path& entry, bool isDir) {
        // After the first file or link the remaining entries are still listed but no longer
        // descended into.
        if (none) none = isDir && HoldsNoFile(entry.string());
    });
    return none;
}

bool IsBelowRoot(const std::string& dir, const std::string& root) {
    if (dir.empty() || root.empty()) return false;
    const std::string resolved = ShortFilename(dir);
    const std::string base = WithSeparator(ShortFilename(root));
    // The separator at the end of `base` keeps siblings out: with "/dl/", "/dl/a" passes but
    // "/dl2" does not.
    return resolved.size() > base.size() && resolved.starts_with(base);
}

void RemoveEmptyDir(const std::string& dir, const std::string& root) {
    std::error_code error;
    if (IsRealDirectory(dir) && IsBelowRoot(dir, root) && IsDirEmpty(dir)) fs::remove(dir, error);
}

}  // namespace tramel
