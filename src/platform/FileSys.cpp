#include "platform/FileSys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Ascii.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* what, const fs::path& file, int error) {
    throw fs::filesystem_error(what, file, std::error_code(error, std::generic_category()));
}

}  // namespace

int CreateUniqueFile(const fs::path& base, fs::path& made) {
    static std::atomic<unsigned> counter{0};
    // Asked once, not per save: a name taken by another process (a child keeps this id) is tried again.
    static const std::string pid = std::to_string(getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = base;
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of string additions.
        made += '-';
        made += pid;
        made += '-';
        made += std::to_string(counter++);
        int fd = open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void WriteFileAtomic(const fs::path& target, std::string_view data, Durability durability) {
    // The system call would see the path only up to a NUL: another file than the one asked for.
    if (target.native().find('\0') != std::string::npos) Fail("cannot create file", target, EINVAL);
    fs::path temp;
    fs::path base = target;
    int fd = CreateUniqueFile(base += ".tmp", temp);
    if (fd < 0) Fail("cannot create file", target, errno);
    struct stat old {};
    bool ok = WriteAll(fd, data) &&
              (stat(target.c_str(), &old) != 0 || fchmod(fd, old.st_mode & 07777) == 0) &&
              (durability == Durability::Refetchable || fsync(fd) == 0);
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        Fail("cannot write file", target, error);
    }
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return content;
}

std::optional<std::string> ReadFileUpTo(const fs::path& file, std::size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content;
    char piece[65536];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        if (content.size() + static_cast<std::size_t>(in.gcount()) > maxBytes) return std::nullopt;
        content.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return content;
}

std::optional<fs::path> FindNoCase(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    if (name.empty()) return std::nullopt;
    if (fs::exists(dir / name, ec)) return dir / name;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameTextNoCase(it->path().filename().string(), name)) return it->path();
    }
    return std::nullopt;
}

namespace {

// `path` made absolute and shortened to its nearest existing part.
fs::path NearestExisting(const fs::path& path) {
    std::error_code ec;
    fs::path probe = fs::absolute(path.empty() ? fs::path(".") : path, ec);
    while (probe.has_relative_path() && !fs::exists(probe, ec)) probe = probe.parent_path();
    return probe;
}

}  // namespace

std::optional<std::uint64_t> FreeSpace(const fs::path& path) {
    struct statvfs info {};
    if (statvfs(NearestExisting(path).c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

fs::path MountPoint(const fs::path& path) {
    std::error_code ec;
    fs::path mount = fs::weakly_canonical(NearestExisting(path), ec);
    struct stat here {};
    if (ec || stat(mount.c_str(), &here) != 0) return mount;
    while (mount.has_relative_path()) {
        struct stat parent {};
        if (stat(mount.parent_path().c_str(), &parent) != 0 || parent.st_dev != here.st_dev) break;
        mount = mount.parent_path();
    }
    return mount;
}

}  // namespace tramel
