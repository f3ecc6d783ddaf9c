#pragma once
// Directory scans and path rules shared by the report pages, the slideshows and the file manager.
// Names and paths keep the case they have on disk; lower case is used for comparing only.
#include <string>
#include <string_view>
#include <vector>

#include "pages/links/KeepAlive.h"

namespace tramel {

// The text up to and including its last "/" or "\\"; empty when it has neither.
std::string StripFileName(std::string_view path);

// The names of the subdirectories of `dir`, oldest first (equal stamps by name). With a `marker`, only
// the directories holding a file of that name (compared without regard to case). Empty when `dir`
// does not exist.
std::vector<std::string> FindDirList(const std::string& dir, std::string_view marker);

// The names of the files of `dir` whose full path matches the wildcard `mask` (without regard to case),
// in the order the file system lists them. `mask` may be a ";"-separated list of masks. Empty when `dir` does
// not exist.
std::vector<std::string> FindMatchingFiles(const std::string& dir, std::string_view mask);

// Whether the path `name` matches `pattern`, both read without regard to case. A "*" stands for any
// text within one path component unless the text after it holds a separator itself; a pattern that
// begins with "*" never matches.
bool compareDateiname(std::string_view name, std::string_view pattern);

// Appends the full paths of the files below `dir` (subdirectories down to `depth` levels, each at the
// place where it is met) for which compareDateiname holds with `pattern`.
void VerzList(std::string dir, std::vector<std::string>& list, std::string_view pattern, int depth,
              const KeepAlive& keepAlive = {});

// The full paths of all files below `dir` (down to `depth` levels), in the order VerzList meets them.
std::vector<std::string> ListAllFiles(std::string dir, int depth, const KeepAlive& keepAlive = {});

// Puts the full paths of the files below `dir` (down to `depth` levels) whose names hold one of the
// types of `types` (compareFileTypes) in front of `list`, in the reverse order in which they are met.
void VerzList_types(std::string dir, std::vector<std::string>& list, std::string_view types, int depth,
                    const KeepAlive& keepAlive = {});

}  // namespace tramel
