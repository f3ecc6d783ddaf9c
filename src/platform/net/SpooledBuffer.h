#pragma once
// The receive buffer of one transfer. The first bytes stay in memory (up to a limit, 1 MB by default);
// past the limit the whole content goes to a spill file beside the transfer's target, so a download of
// several gigabytes costs no more memory than a small one, and saving it is a rename. What it holds was
// downloaded and can be fetched again, so saving never waits for the disk (Durability::Refetchable).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tramel {

class SpooledBuffer {
public:
    static constexpr std::size_t kMemoryLimit = 1 << 20;

    // `spillDir` is where the spill file is made; a private temporary folder when it is empty or missing.
    // Kept as text: every transfer makes a buffer, and few ever spill.
    explicit SpooledBuffer(std::string spillDir = {}, std::size_t memoryLimit = kMemoryLimit);
    ~SpooledBuffer();
    SpooledBuffer(const SpooledBuffer&) = delete;
    SpooledBuffer& operator=(const SpooledBuffer&) = delete;

    // False when the spill file cannot be made or written; Error() then says why and the buffer keeps
    // what it held before.
    bool Append(std::string_view bytes);
    // Makes room in memory for `expected` bytes in all (as far as the memory limit allows), so that the
    // content arriving in pieces is not moved around as it grows.
    void Reserve(std::uint64_t expected);
    const std::string& Error() const { return error_; }

    std::uint64_t Size() const { return size_; }
    bool Spilled() const { return spillFd_ >= 0; }
    // The spill file while the content lives there (for diagnostics and tests).
    const std::filesystem::path& SpillFile() const { return spillFile_; }

    // The first `count` bytes, or everything when there are fewer.
    std::string Head(std::size_t count) const;
    std::string ReadAll() const;
    // The whole content, handed over without a copy while it lies in memory; the buffer is empty afterwards.
    std::string TakeAll();

    // These throw std::filesystem::filesystem_error on failure.
    // Replaces `target` with the content (a rename of the spill file where possible); the buffer is
    // empty afterwards. The target is untouched on failure.
    void MoveTo(const std::filesystem::path& target);
    // Replaces `target` with a copy of the content; the buffer keeps it. The target is untouched on failure.
    void WriteTo(const std::filesystem::path& target) const;
    // Adds the content to the end of `target` (created when missing).
    void AppendTo(const std::filesystem::path& target) const;

private:
    bool Spill();
    void CopyInto(int fd, const std::filesystem::path& target) const;
    void Clear();

    std::string spillDir_;
    std::size_t memoryLimit_;
    std::string head_;  // the first bytes, up to the memory limit
    std::uint64_t size_ = 0;
    int spillFd_ = -1;
    std::filesystem::path spillFile_;
    std::string error_;
};

}  // namespace tramel
