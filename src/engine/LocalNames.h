#pragma once
// Local names with placeholders: "<name>", "<date>" and "<time>" in target paths, the date directory of
// entries started with the date flag, and the name under which a received document is saved.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace tramel {

// `path` with every "<name>" replaced by `name` (kept when `name` is empty), every "<date>" by the short
// date of `now` + `dayOffset` days and every "<time>" by the time of `now`, both made valid as names.
std::string getRealDateiName(std::string_view path, std::string_view name, int dayOffset,
                             std::time_t now = std::time(nullptr));

// The newest of the dated variants of `path` for today and the 30 days before that exists as a file, or
// empty.
std::string getLastExistingDateiName(std::string_view path, std::string_view name,
                                     std::time_t now = std::time(nullptr));

// The target of an entry as it is started: a directory target with the date flag gets today's date
// directory appended.
std::string DateDirTarget(std::string_view target, bool dateFlag, std::time_t now = std::time(nullptr));

// Where a received document is saved: `documentName` (the last segment of the final URL) below a directory
// target, or the file target itself; placeholders filled; unless `overwrite`, the first numbered variant
// that does not exist yet and is not `taken` otherwise (when given). Callers still check that the result
// lies inside the download directory.
std::string SaveNameOfDocument(std::string_view target, std::string_view documentName, bool overwrite,
                               std::time_t now = std::time(nullptr),
                               const std::function<bool(const std::string&)>& taken = {});

}  // namespace tramel
