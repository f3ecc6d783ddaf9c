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

#include "platform/NoCase.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* what, const fs::path& file, int error) {
    throw fs::filesystem_error(what, file, std::error_code(error, std::generic_category()));
}

// Opens a new, unique file beside `target`; the mode 0666 is narrowed by the umask as for any new file.
int CreateTempBeside(const fs::path& target, fs::path& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        temp += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

}  // namespace

void WriteFileAtomic(const fs::path& target, std::string_view data) {
    fs::path temp;
    int fd = CreateTempBeside(target, temp);
    if (fd < 0) Fail("cannot create file", target, errno);
    struct stat old {};
    bool ok = WriteAll(fd, data) &&
              (stat(target.c_str(), &old) != 0 || fchmod(fd, old.st_mode & 07777) == 0) && fsync(fd) == 0;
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

std::optional<fs::path> FindNoCase(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    if (name.empty()) return std::nullopt;
    if (fs::exists(dir / name, ec)) return dir / name;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameTextNoCase(it->path().filename().string(), name)) return it->path();
    }
    return std::nullopt;
}

std::optional<std::uint64_t> FreeSpace(const fs::path& path) {
    fs::path probe = path.empty() ? fs::current_path() : fs::absolute(path);
    for (;;) {
        struct statvfs info {};
        if (statvfs(probe.c_str(), &info) == 0)
            return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
        if (errno != ENOENT && errno != ENOTDIR) return std::nullopt;
        if (!probe.has_relative_path()) return std::nullopt;
        probe = probe.parent_path();
    }
}

}  // namespace tramel
