#pragma once
// Local files and directories as the engine needs them: the containment check that keeps every write
// inside its directory, directory creation with its message, path identity and file sizes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "ui/Prompter.h"

namespace tramel {

// Whether `path` is `dir` itself or lies below it, after resolving "." and ".." and symbolic links of the
// existing part of both paths. A relative `path` counts from `dir`. A path holding a control byte is
// never inside: the system call would see another path than the one checked. Every target that comes from
// outside (a file, a page, a server) is checked with this before anything is written there.
bool IsInsideDirectory(const std::filesystem::path& path, const std::filesystem::path& dir);

// Whether `path` is a relative path of plain names: not empty, no "." or ".." and no control byte. Joined
// to a directory, such a path can lead elsewhere only through a symbolic link among its existing names.
bool IsPlainRelativePath(const std::filesystem::path& path);
// Whether `path` (relative to `dir`, or absolute) is `dir` joined to a plain relative path with no
// symbolic link among its existing names: inside, told with a look at those names only.
bool IsPlainlyInside(const std::filesystem::path& path, const std::filesystem::path& dir);
// The same for a relative path given as text, which need not be made into a path first.
bool IsPlainlyBelow(std::string_view relative, const std::filesystem::path& dir);

// Creates `dir` with all missing parents. When it still does not exist the user is told and the result is
// false (with the system's reason in `failure`, when given); callers then stop what they were doing.
bool forcedirectoriesPLUS(const std::string& dir, Prompter& prompter, char lang,
                          std::string* failure = nullptr);
// Tells the user that `dir` could not be created and what they were doing stops.
void TellDirectoryNotCreated(const std::string& dir, Prompter& prompter, char lang);

// A form of `path` in which two names of the same file are equal text (links and "." / ".." resolved);
// used only to compare paths.
std::string ShortFilename(const std::string& path);

// Size in bytes of an existing file, or -1 when it cannot be read.
std::int64_t sizeOfFile(const std::string& path);

}  // namespace tramel
