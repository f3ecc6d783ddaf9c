#include "engine/LocalFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "ui/Texts.h"

namespace fs = std::filesystem;

namespace tramel {
namespace {

constexpr Bilingual kDirectoryNotCreated = {
    "Directory\r\n'%s'\r\ncould not be created! Aborting process!",
    "Das Verzeichnis\r\n'%s'\r\nkonnte nicht erstellt werden! Der Vorgang wird abgebrochen!"};

// The normal form of a path without a trailing separator ("/" stays "/").
std::string Normalised(const fs::path& path) {
    std::error_code error;
    fs::path full = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) full = fs::absolute(path).lexically_normal();
    std::string text = full.string();
    while (text.size() > 1 && text.back() == fs::path::preferred_separator) text.pop_back();
    return text;
}

// The checks below see the whole path, the system call only the bytes up to a NUL: "x/..<NUL>" would
// be checked as one path and used as another. Names made here never hold control bytes, so a path that
// does comes from crafted input.
bool HoldsControlByte(std::string_view path) {
    return std::any_of(path.begin(), path.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Calls `visit` with each name of `path` (the texts between separators, empty ones left out) until it
// returns false; the result is whether every call returned true. Paths are checked for every link of
// every page, so the names are taken from the text rather than made into paths one by one.
template <typename Visit>
bool EveryName(std::string_view path, Visit visit) {
    for (std::size_t start = 0; start < path.size();) {
        std::size_t end = std::min(path.find(fs::path::preferred_separator, start), path.size());
        if (end > start && !visit(path.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

bool IsPlainName(std::string_view name) {
    return name != "." && name != "..";
}

bool IsPlainRelativeText(std::string_view path) {
    return !path.empty() && !path.starts_with(fs::path::preferred_separator) && !HoldsControlByte(path) &&
           EveryName(path, IsPlainName);
}

// Whether none of the existing names of `below`, joined one by one to `dir`, is a symbolic link; names
// past the first missing one do not exist yet, and the program makes none of them a link.
bool NoLinkAmong(const fs::path& dir, std::string_view below) {
    std::string at = dir.native();
    bool missing = false;
    const bool noLink = EveryName(below, [&](std::string_view name) {
        if (!at.empty() && at.back() != fs::path::preferred_separator) at += fs::path::preferred_separator;
        at += name;
        struct stat info {};
        if (lstat(at.c_str(), &info) == 0) return !S_ISLNK(info.st_mode);
        missing = errno == ENOENT || errno == ENOTDIR;
        return false;
    });
    return noLink || missing;
}

// `path` (absolute) relative to `dir`. Where `dir` is an absolute path of plain names and the text of
// `path` continues it with a name, that is the rest of the text; otherwise the names are compared.
std::string BelowOf(const fs::path& path, const fs::path& dir) {
    const std::string_view text = path.native();
    std::string_view base = dir.native();
    if (base.ends_with(fs::path::preferred_separator)) base.remove_suffix(1);
    const bool plainDir = base.starts_with(fs::path::preferred_separator) &&
                          base.find("//") == std::string_view::npos && EveryName(base, IsPlainName);
    if (plainDir && text.size() > base.size() + 1 && text.starts_with(base) &&
        text[base.size()] == fs::path::preferred_separator &&
        text[base.size() + 1] != fs::path::preferred_separator)
        return std::string(text.substr(base.size() + 1));
    return path.lexically_relative(dir).native();
}

}  // namespace

bool IsPlainRelativePath(const fs::path& path) {
    return IsPlainRelativeText(path.native());
}

bool IsPlainlyInside(const fs::path& path, const fs::path& dir) {
    return path.is_absolute() ? IsPlainlyBelow(BelowOf(path, dir), dir) : IsPlainlyBelow(path.native(), dir);
}

bool IsPlainlyBelow(std::string_view relative, const fs::path& dir) {
    return !dir.empty() && !HoldsControlByte(dir.native()) && IsPlainRelativeText(relative) &&
           NoLinkAmong(dir, relative);
}

bool IsInsideDirectory(const fs::path& path, const fs::path& dir) {
    if (dir.empty() || HoldsControlByte(path.native()) || HoldsControlByte(dir.native())) return false;
    // Thousands of names are checked for every page: a plain one needs a look at its existing names only,
    // not the resolution of both whole paths.
    if (IsPlainlyInside(path, dir)) return true;
    std::string base = Normalised(dir);
    std::string full = Normalised(dir / path);
    if (full == base) return true;
    if (base.back() != fs::path::preferred_separator) base += fs::path::preferred_separator;
    return full.starts_with(base);
}

bool forcedirectoriesPLUS(const std::string& dir, Prompter& prompter, char lang, std::string* failure) {
    std::error_code error, probe;
    fs::create_directories(dir, error);  // succeeds only with the directory in place, existing or made
    if (!error || fs::is_directory(dir, probe)) return true;
    if (failure) *failure = error.message();
    TellDirectoryNotCreated(dir, prompter, lang);
    return false;
}

void TellDirectoryNotCreated(const std::string& dir, Prompter& prompter, char lang) {
    std::string text(kDirectoryNotCreated.In(lang));
    text.replace(text.find("%s"), 2, dir);
    prompter.MessageDialog(text, MsgKind::Error, lang, mbOK);
}

std::string ShortFilename(const std::string& path) {
    if (path.empty()) return {};
    std::string text = Normalised(path);
    // A directory keeps its trailing separator, so that directory texts stay comparable with each other.
    if (path.back() == fs::path::preferred_separator && text.back() != fs::path::preferred_separator)
        text += fs::path::preferred_separator;
    return text;
}

std::int64_t sizeOfFile(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return -1;
    auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace tramel
