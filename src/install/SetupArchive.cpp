#include "install/SetupArchive.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/Paths.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

constexpr char kBar = '|';
constexpr std::size_t kMostSizeDigits = 18;  // below 2^63: a sum of a few of them cannot overflow

// Reads a file one byte at a time from its end towards its start, a block at a time.
class BackwardReader {
public:
    explicit BackwardReader(const fs::path& file) : in_(file, std::ios::binary) {
        if (in_) in_.seekg(0, std::ios::end);
        position_ = in_ ? static_cast<std::uint64_t>(in_.tellg()) : 0;
        size_ = position_;
    }
    bool IsOpen() const { return static_cast<bool>(in_); }
    std::uint64_t Size() const { return size_; }
    // Bytes not yet read: the offset of the byte read last.
    std::uint64_t Position() const { return position_; }
    std::optional<char> Previous() {
        if (position_ == 0) return std::nullopt;
        if (left_ == 0 && !Refill()) return std::nullopt;
        --position_;
        return block_[--left_];
    }

private:
    bool Refill() {
        const std::uint64_t length = std::min<std::uint64_t>(position_, kBlock);
        block_.resize(length);
        in_.seekg(static_cast<std::streamoff>(position_ - length));
        if (!in_.read(block_.data(), static_cast<std::streamsize>(length))) return false;
        left_ = length;
        return true;
    }

    static constexpr std::uint64_t kBlock = 4096;
    std::ifstream in_;
    std::uint64_t position_ = 0, size_ = 0;
    std::string block_;
    std::size_t left_ = 0;
};

bool IsSize(std::string_view text) {
    if (text.empty() || text.size() > kMostSizeDigits) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool HasSize(std::string_view entry) {
    const std::size_t semicolon = entry.find(';');
    return semicolon != std::string_view::npos && IsSize(entry.substr(semicolon + 1));
}

// The entries behind the "||" that ends (read backwards) at the reader; nothing when the list is damaged.
// `listStart` becomes the offset of the first "|" of "||".
std::optional<std::vector<std::string>> ReadEntries(BackwardReader& reader, std::uint64_t& listStart) {
    const std::uint64_t tailStart =
        reader.Size() > kArchiveMaxTail + 1 ? reader.Size() - kArchiveMaxTail - 1 : 0;
    std::optional<char> c;
    while ((c = reader.Previous()) && *c != kBar)
        if (reader.Position() <= tailStart) return std::nullopt;
    if (!c) return std::nullopt;
    std::vector<std::string> entries;
    for (c = reader.Previous(); c && *c != kBar; c = reader.Previous()) {
        // Gathered back to front and turned round once: inserting each byte at the front would take
        // time with the square of the entry's length, and the file may come from anywhere.
        std::string entry;
        for (; c && *c != kBar; c = reader.Previous()) entry.push_back(*c);
        if (!c) return std::nullopt;  // the start of the file came before the "||"
        std::reverse(entry.begin(), entry.end());
        entries.push_back(std::move(entry));
    }
    if (!c || entries.empty()) return std::nullopt;
    listStart = reader.Position();
    return entries;
}

bool EntriesFit(const std::vector<std::string>& entries, std::uint64_t listStart) {
    std::uint64_t end = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!HasSize(entries[i])) return false;
        if (i > 0 && MemberPath(EntryName(entries[i])).empty()) return false;
        end += EntrySize(entries[i]);
        if (end > listStart) return false;
    }
    return true;
}

}  // namespace

std::string EntryName(std::string_view entry) {
    return std::string(entry.substr(0, entry.find(';')));
}

std::uint64_t EntrySize(std::string_view entry) {
    const std::size_t semicolon = entry.find(';');
    if (semicolon == std::string_view::npos) return 0;
    std::uint64_t size = 0;
    for (char c : entry.substr(semicolon + 1)) {
        if (c < '0' || c > '9') break;
        size = size * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return size;
}

fs::path TemporaryName(const fs::path& target) {
    std::string text = target.string();
    if (!text.empty()) text.back() = '_';
    return text;
}

bool IsOptionalMember(std::string_view name) {
    return !name.empty() && name.front() == '?';
}

fs::path MemberPath(std::string_view name) {
    if (IsOptionalMember(name)) name.remove_prefix(1);
    if (name.empty() || name.back() == '_' || name.front() == kArchiveNameSep || name.front() == kPathSep)
        return {};
    std::string local(name);
    for (char& c : local)
        if (c == kArchiveNameSep) c = kPathSep;
    const fs::path path(local);
    for (const fs::path& part : path)
        if (part == ".." || part.empty()) return {};
    return path;
}

ArchiveList ReadArchiveList(const fs::path& installer) {
    std::error_code error;
    if (!fs::is_regular_file(installer, error)) return {};
    BackwardReader reader(installer);
    if (!reader.IsOpen()) return {};
    std::uint64_t listStart = 0;
    std::optional<std::vector<std::string>> entries = ReadEntries(reader, listStart);
    if (!entries || !EntriesFit(*entries, listStart)) return {ArchiveState::Damaged, {}};
    return {ArchiveState::Read, std::move(*entries)};
}

}  // namespace tramel
