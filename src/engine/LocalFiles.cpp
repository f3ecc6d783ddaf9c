#include "engine/LocalFiles.h"

#include <algorithm>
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

// Whether none of the existing names of `below`, joined one by one to `dir`, is a symbolic link; names
// past the first missing one do not exist yet, and the program makes none of them a link.
bool NoLinkAmong(const fs::path& dir, const fs::path& below) {
    fs::path at = dir;
    for (const fs::path& name : below) {
        if (name.empty()) continue;
        at /= name;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(at, error);
        if (status.type() == fs::file_type::not_found) return true;
        if (error || fs::is_symlink(status)) return false;
    }
    return true;
}

}  // namespace

bool IsPlainRelativePath(const fs::path& path) {
    if (path.empty() || path.is_absolute() || HoldsControlByte(path.native())) return false;
    return std::none_of(path.begin(), path.end(),
                        [](const fs::path& name) { return name == "." || name == ".."; });
}

bool IsPlainlyInside(const fs::path& path, const fs::path& dir) {
    const fs::path below = path.is_absolute() ? path.lexically_relative(dir) : path;
    return !dir.empty() && !HoldsControlByte(dir.native()) && IsPlainRelativePath(below) &&
           NoLinkAmong(dir, below);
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
    std::string text(kDirectoryNotCreated.In(lang));
    text.replace(text.find("%s"), 2, dir);
    prompter.MessageDialog(text, MsgKind::Error, lang, mbOK);
    return false;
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
