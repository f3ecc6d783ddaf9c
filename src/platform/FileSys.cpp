#include "platform/FileSys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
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

// `base` + "-" + the process id + "-" + a number not used before by this process.
fs::path NextTemporaryName(const fs::path& base) {
    static std::atomic<unsigned> counter{0};
    // Asked once, not per save: a name taken by another process (a child keeps this id) is tried again.
    static const std::string pid = std::to_string(getpid());
    fs::path made = base;
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of string additions.
    made += '-';
    made += pid;
    made += '-';
    made += std::to_string(counter++);
    return made;
}

constexpr int kNameAttempts = 100;

// A file without a name in the directory of `target`, or -1 where its file system makes none.
int OpenUnnamedBeside(const fs::path& target) {
    return open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

// Gives the unnamed file `fd` the name `name`, which must be free; false with errno set.
bool NameUnnamed(int fd, const fs::path& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives the unnamed file `fd` a free name `base` + a unique suffix; false with errno set.
bool NameUnnamedUniquely(int fd, const fs::path& base, fs::path& made) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        made = NextTemporaryName(base);
        if (NameUnnamed(fd, made)) return true;
        if (errno != EEXIST) break;
    }
    made.clear();
    return false;
}

// Names the written unnamed file `fd` `target` (closing `fd`): under that name at once when it is free,
// else under a temporary name renamed over it, with the permission bits of the file it replaces. False,
// with `fd` closed and nothing named, where the system names no unnamed files (no /proc).
bool NameWrittenFile(int fd, const fs::path& target) {
    fs::path temp;
    bool ok = NameUnnamed(fd, target);
    if (!ok && errno != EEXIST) {
        close(fd);
        return false;
    }
    struct stat old {};
    if (!ok)
        ok = (stat(target.c_str(), &old) != 0 || fchmod(fd, old.st_mode & 07777) == 0) &&
             NameUnnamedUniquely(fd, fs::path(target) += ".tmp", temp);
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !temp.empty() && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        // Nothing incomplete keeps a name: the target when it was named here, else the temporary.
        unlink(temp.empty() ? target.c_str() : temp.c_str());
        Fail("cannot write file", target, error);
    }
    return true;
}

// The write of WriteFileAtomic through a named temporary file, where no unnamed one can be made.
void WriteThroughTemporary(const fs::path& target, std::string_view data, Durability durability) {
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

}  // namespace

int CreateUniqueFile(const fs::path& base, fs::path& made) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        made = NextTemporaryName(base);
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

std::string FolderOf(const fs::path& file) {
    const std::string& text = file.native();
    const std::size_t slash = text.rfind(fs::path::preferred_separator);
    return slash == std::string::npos ? "." : slash == 0 ? "/" : text.substr(0, slash);
}

void WriteFileAtomic(const fs::path& target, std::string_view data, Durability durability) {
    // The system call would see the path only up to a NUL: another file than the one asked for.
    if (target.native().find('\0') != std::string::npos) Fail("cannot create file", target, EINVAL);
    // The data goes into a file without a name, which gets its name only once it holds all of it: one
    // directory change per file instead of making a temporary name and renaming it.
    const int fd = OpenUnnamedBeside(target);
    if (fd >= 0) {
        if (!WriteAll(fd, data) || (durability == Durability::Durable && fsync(fd) != 0)) {
            const int error = errno;
            close(fd);
            Fail("cannot write file", target, error);
        }
        if (NameWrittenFile(fd, target)) return;
    }
    WriteThroughTemporary(target, data, durability);
}

bool AppendWhole(const fs::path& file, std::string_view text) {
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat before {};
    bool ok = fstat(fd, &before) == 0;
    if (ok && !WriteAll(fd, text)) {
        ok = false;
        const int error = errno;
        // What lies past the old end is this text's (a line another program appended in the same moment
        // aside). Should the cut fail as well, readers pass a last line without its end over.
        [[maybe_unused]] const int cut = ftruncate(fd, before.st_size);
        errno = error;
    }
    const int error = errno;
    if (close(fd) != 0 && ok) return false;
    errno = error;
    return ok;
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

std::optional<std::time_t> ModificationTime(const std::filesystem::path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(written)));
}

}  // namespace tramel
