#pragma once
// Walking, sizing and removing the directories of downloads. Symbolic links are never followed: a link
// counts as an entry of its own, is sized as nothing and is removed as a link, so that no walk reaches
// or deletes anything outside the directory it was given.
#include <cstdint>
#include <string>
#include <vector>

namespace tramel {

// Deletes `dir` with all its contents. True only when every entry and `dir` itself were removed; a failed
// removal does not stop the others. A symbolic link given as `dir` is removed as a link.
bool DeleteTree(const std::string& dir);

// True when `dir` holds no entry (also when it cannot be read).
bool IsDirEmpty(const std::string& dir);

// Total bytes of the files below `dir`; with `files`, their full paths are appended (links included).
std::int64_t DirSize(const std::string& dir, std::vector<std::string>* files = nullptr);

// True when no file (nor link) lies anywhere below `dir`: it holds at most empty directories.
bool HoldsNoFile(const std::string& dir);

// Whether `dir` lies strictly below `root` (never `root` itself): only such directories are ever
// removed, so that no clean-up can take away the download directory or anything above it.
bool IsBelowRoot(const std::string& dir, const std::string& root);

// Removes `dir` when it is empty and lies strictly below `root`.
void RemoveEmptyDir(const std::string& dir, const std::string& root);

}  // namespace tramel
