/*
 * Collects received bytes in a string and, once an append would pass the memory limit, copies them
 * into a spill file and writes all later bytes there at their own offset. From then on the file
 * holds the whole content, while the string stays behind as a copy of its start for quick looks at
 * the first bytes. The open descriptor is what marks the buffer as spilled, and readers, copies
 * and moves branch on it. The byte count grows only after a write has succeeded, so it bounds what
 * counts as content. Emptying closes and deletes the file.
 */
#include "platform/net/SpooledBuffer.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "platform/FileSys.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyChunk = 1 << 16;

// Callers pass errno as an argument, so it is read before building the exception can change it.
[[noreturn]] void Fail(const char* what, const fs::path& file, int error) {
    throw fs::filesystem_error(what, file, std::error_code(error, std::generic_category()));
}

// Spill files of transfers whose target folder does not exist yet go to a folder of mode 0700, so
// other users of the machine never see what is being downloaded.
class PrivateTempDir {
public:
    // mkdtemp replaces the X's in place, so the pattern becomes the real path. On failure the path
    // stays empty, which Spill reports as an error.
    PrivateTempDir() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "tramel-spool-XXXXXX").string();
        if (!error && mkdtemp(pattern.data())) path_ = pattern;
    }
    // rmdir removes the folder only when it is empty, so each buffer must have deleted or moved
    // its spill file before.
    ~PrivateTempDir() {
        if (!path_.empty()) rmdir(path_.c_str());
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

constexpr std::string_view kSpillName = ".tramel-spool";

// Whether the process `pid` is there (possibly another user's).
bool Alive(pid_t pid) {
    // Signal 0 delivers nothing and only checks for the process. EPERM still proves that it
    // exists, so its file must stay.
    return kill(pid, 0) == 0 || errno == EPERM;
}

// The spill files of a program killed while it received stay behind, half written, under their
// temporary names: the first spill of a run into a folder removes those whose program is gone.
void RemoveOrphanedSpills(const fs::path& dir) {
    static std::mutex mutex;
    static std::unordered_set<std::string> swept;
    {
        std::lock_guard lock(mutex);
        // A folder already in the set has been swept in this run. The lock guards only the set;
        // the scan itself runs outside it.
        if (!swept.insert(dir.string()).second) return;
    }
    const std::string prefix = std::string(kSpillName) + "-";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // Reads the digits after the prefix: ".tramel-spool-4711" gives 4711, and a name without
        // digits there gives 0 and is left alone.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // The number must be positive because kill() takes 0 and negative values as process
        // groups.
        if (pid > 0 && pid != getpid() && !Alive(static_cast<pid_t>(pid))) fs::remove(entry.path(), error);
    }
}

// pwrite may take only part of the data, so the loop goes on with the rest. It leaves the file
// position alone and takes the offset from the caller.
bool WriteAllAt(int fd, std::string_view data, std::uint64_t offset) {
    while (!data.empty()) {
        ssize_t n = pwrite(fd, data.data(), data.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// The result is shorter than `count` when the file ends early or a read fails; callers see this
// only by its length.
std::string ReadAt(int fd, std::uint64_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = pread(fd, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace

SpooledBuffer::SpooledBuffer(std::string spillDir, std::size_t memoryLimit)
    : spillDir_(std::move(spillDir)), memoryLimit_(memoryLimit) {}

SpooledBuffer::~SpooledBuffer() {
    Clear();
}

bool SpooledBuffer::Append(std::string_view bytes) {
    // With a limit of 10 and 8 bytes held, 5 more make 13: the 8 go to the spill file, the 5 are
    // written at offset 8, and the head takes the first 2 of them.
    if (!Spilled() && head_.size() + bytes.size() <= memoryLimit_) {
        head_.append(bytes);
        size_ += bytes.size();
        return true;
    }
    if (!Spilled() && !Spill()) return false;
    // Writing at size_ rather than at the file's end means that a retry after a half-done write
    // overwrites the leftover bytes.
    if (!WriteAllAt(spillFd_, bytes, size_)) {
        error_ = "cannot write " + spillFile_.string() + ": " + std::strerror(errno);
        return false;
    }
    // Keeps the head equal to the first bytes of the content up to the limit; once it is full,
    // this adds nothing.
    head_.append(bytes.substr(0, memoryLimit_ - std::min(memoryLimit_, head_.size())));
    size_ += bytes.size();
    return true;
}

void SpooledBuffer::Reserve(std::uint64_t expected) {
    if (!Spilled()) head_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(expected, memoryLimit_)));
}

bool SpooledBuffer::Spill() {
    // Made once, at the first spill of the run, and shared by all buffers without a usable folder
    // of their own.
    static PrivateTempDir privateDir;
    std::error_code error;
    fs::path dir =
        !spillDir_.empty() && fs::is_directory(spillDir_, error) ? fs::path(spillDir_) : privateDir.path();
    if (!dir.empty()) RemoveOrphanedSpills(dir);
    spillFd_ = dir.empty() ? -1 : CreateUniqueFile(dir / std::string(kSpillName), spillFile_);
    if (spillFd_ < 0) {
        error_ = "cannot create a spill file in " + dir.string() + ": " + std::strerror(errno);
        spillFile_.clear();
        return false;
    }
    // The head is written from offset 0, so the file alone holds the full content and later
    // appends can continue at size_.
    if (!WriteAll(spillFd_, head_)) {
        error_ = "cannot write " + spillFile_.string() + ": " + std::strerror(errno);
        // Undoes the spill, so the buffer counts as in memory again with its head intact, and the
        // next large append tries anew. The error text is built first because these calls may
        // change errno.
        close(std::exchange(spillFd_, -1));
        unlink(spillFile_.c_str());
        spillFile_.clear();
        return false;
    }
    return true;
}

std::string SpooledBuffer::Head(std::size_t count) const {
    if (count <= head_.size() || !Spilled()) return head_.substr(0, count);
    return ReadAt(spillFd_, 0, static_cast<std::size_t>(std::min<std::uint64_t>(count, size_)));
}

std::string SpooledBuffer::ReadAll() const {
    return Spilled() ? ReadAt(spillFd_, 0, size_) : head_;
}

std::string SpooledBuffer::TakeAll() {
    // size_ and the moved-from string are brought back to empty by Clear.
    std::string all = Spilled() ? ReadAt(spillFd_, 0, size_) : std::move(head_);
    Clear();
    return all;
}

void SpooledBuffer::CopyInto(int fd, const fs::path& target) const {
    if (!Spilled()) {
        if (!WriteAll(fd, head_)) Fail("cannot write file", target, errno);
        return;
    }
    // Copies in pieces to keep memory use small: 150000 bytes go as 65536, 65536 and 18928.
    for (std::uint64_t offset = 0; offset < size_; offset += kCopyChunk) {
        std::string chunk = ReadAt(spillFd_, offset, std::min<std::uint64_t>(kCopyChunk, size_ - offset));
        if (chunk.empty()) Fail("cannot read spill file", spillFile_, errno);
        if (!WriteAll(fd, chunk)) Fail("cannot write file", target, errno);
    }
}

void SpooledBuffer::MoveTo(const fs::path& target) {
    if (!Spilled()) {
        WriteFileAtomic(target, head_, Durability::Refetchable);
        Clear();
        return;
    }
    // A failed append may have left bytes past size_; they are cut off here because the rename
    // would carry them into the target.
    if (ftruncate(spillFd_, static_cast<off_t>(size_)) != 0)
        Fail("cannot write spill file", spillFile_, errno);
    if (rename(spillFile_.c_str(), target.c_str()) == 0) {
        // Without this, Clear would delete the file just delivered, since it unlinks whatever path
        // is still set.
        spillFile_.clear();  // it is the target now
    } else if (errno == EXDEV) {
        // A rename cannot cross file systems, so the content is copied instead and Clear then
        // deletes the spill file.
        WriteTo(target);
    } else {
        Fail("cannot move the received data to", target, errno);
    }
    Clear();
}

void SpooledBuffer::WriteTo(const fs::path& target) const {
    if (!Spilled()) {
        WriteFileAtomic(target, head_, Durability::Refetchable);
        return;
    }
    fs::path temp;
    fs::path base = target;
    // The temporary file lies beside the target, so the final rename stays within one file system
    // and replaces the target in one step.
    int fd = CreateUniqueFile(base += ".tmp", temp);
    if (fd < 0) Fail("cannot create file", target, errno);
    try {
        CopyInto(fd, target);
        // The descriptor is set to -1 before the result is checked, so the handler below does not
        // close it a second time.
        if (close(std::exchange(fd, -1)) != 0) Fail("cannot write file", target, errno);
        if (rename(temp.c_str(), target.c_str()) != 0) Fail("cannot write file", target, errno);
    } catch (...) {
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        throw;
    }
}

void SpooledBuffer::AppendTo(const fs::path& target) const {
    int fd = open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) Fail("cannot open file", target, errno);
    try {
        CopyInto(fd, target);
    } catch (...) {
        close(fd);
        throw;
    }
    if (close(fd) != 0) Fail("cannot write file", target, errno);
}

// Safe to repeat, as the descriptor and path are reset. The last error text is kept.
void SpooledBuffer::Clear() {
    if (spillFd_ >= 0) close(spillFd_);
    if (!spillFile_.empty()) unlink(spillFile_.c_str());
    spillFd_ = -1;
    spillFile_.clear();
    head_.clear();
    size_ = 0;
}

}  // namespace tramel
