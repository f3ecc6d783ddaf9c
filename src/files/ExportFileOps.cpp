/*
 * Brings one file to its target by building it under another name and renaming it, so a failure on
 * the way leaves the target as it was. Copying splits into links, which are made anew, and plain
 * files, which are read piece by piece. Moving tries a plain rename first and falls back on that
 * same copy, followed by deleting the source.
 */
#include "files/ExportFileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/FileSys.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

// The most bytes taken by one read, with keepAlive asked after each: a 3 MiB file asks at least
// three times.
constexpr std::size_t kPieceBytes = 1u << 20;

// Does not follow links, so a link whose target is gone still counts as existing and blocks a move
// onto its name.
bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool IsLink(const std::string& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

// Owns a descriptor and closes it on each way out; a negative one from a failed open is held but
// not closed. Copying is forbidden because two owners would close the same descriptor twice.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

bool CopyLink(const std::string& source, const std::string& target) {
    std::error_code error;
    const fs::path points = fs::read_symlink(source, error);
    if (error) return false;
    const std::string temp = target + ".tramel-link";
    // A link left under this name would make create_symlink fail, since it does not replace an
    // existing name.
    fs::remove(temp, error);
    fs::create_symlink(points, temp, error);
    if (!error) fs::rename(temp, target, error);
    if (error) fs::remove(temp, error);
    return !error;
}

// Copies the bytes of `in` to `out`; false when reading or writing failed or the user gave up.
bool CopyBytes(int in, int out, const std::function<bool()>& keepAlive) {
    std::vector<char> piece(kPieceBytes);
    for (;;) {
        const ssize_t got = ::read(in, piece.data(), piece.size());
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(out, {piece.data(), static_cast<std::size_t>(got)})) return false;
        if (keepAlive && !keepAlive()) return false;
    }
}

bool CopyContent(const std::string& source, const std::string& target,
                 const std::function<bool()>& keepAlive) {
    std::error_code probe;
    // Only plain files are read: a pipe or a device would block the copy or never end.
    if (fs::symlink_status(source, probe).type() != fs::file_type::regular) return false;
    OpenFile in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.fd() < 0) return false;
    fs::path made;
    OpenFile out(CreateUniqueFile(target, made));
    if (out.fd() < 0) return false;
    std::error_code error;
    if (!CopyBytes(in.fd(), out.fd(), keepAlive)) {
        fs::remove(made, error);
        return false;
    }
    // Rights and time are set before the rename, so they are not added late under the final name.
    // Their errors do not count: the rename sets `error` anew and alone decides the result.
    fs::permissions(made, fs::status(source, error).permissions(), error);
    fs::last_write_time(made, fs::last_write_time(source, error), error);
    fs::rename(made, target, error);
    if (error) fs::remove(made, error);
    return !error;
}

}  // namespace

bool CopyExportFile(const std::string& source, const std::string& target,
                    const std::function<bool()>& keepAlive) {
    if (IsLink(source)) return CopyLink(source, target);
    return CopyContent(source, target, keepAlive);
}

bool MoveExportFile(const std::string& source, const std::string& target,
                    const std::function<bool()>& keepAlive) {
    // Needed because a rename would silently replace an existing file at the target.
    if (Exists(target) || !Exists(source)) return false;
    std::error_code error;
    fs::rename(source, target, error);
    if (!error) return true;
    // Another file system: the source goes only once its copy is complete under the target's name.
    if (!CopyExportFile(source, target, keepAlive) || !Exists(target)) return false;
    return fs::remove(source, error);
}

}  // namespace tramel
