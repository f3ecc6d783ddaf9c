#pragma once
// The download cache of a configuration: copies of completely received documents in "cache/" of the
// download directory, listed newest first in "cache/files.lst" (stored date; URL; file name). A copy
// lets an unchanged document (answered "not modified") be completed without loading it again.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

class Prompter;

class Cache {
public:
    static constexpr size_t kMaxLines = 100;

    explicit Cache(std::filesystem::path downloadDir);

    std::filesystem::path Dir() const { return dir_; }
    std::filesystem::path FileOf(std::string_view name) const { return dir_ / std::string(name); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // Reads "files.lst"; a missing or unreadable list is an empty cache (and an unreadable one is never
    // cleaned up or overwritten).
    void Load();
    // Writes "files.lst" (the directory is created when missing).
    void Save() const;

    struct Copy {
        std::string storedAt;  // the freshness date sent as if-modified-since
        std::string file;      // name inside the cache directory
    };
    // The copy of the first line naming `url`, when its file still exists.
    std::optional<Copy> Lookup(std::string_view url) const;

    // Stores a document under a free name; `write` writes the bytes to the path it is given and says
    // whether it succeeded. The older line of the same URL goes (its file stays until CleanUp).
    void Store(std::string_view url, std::string_view storedAt,
               const std::function<bool(const std::filesystem::path&)>& write);

    // Trims the list to kMaxLines, drops lines whose file is gone, deletes files no line names (with a
    // progress dialog) and saves the list. Does nothing while the list is empty or was unreadable.
    void CleanUp(Prompter& prompter, char lang);

private:
    std::string freeName(std::string_view url) const;
    void removeFirstLineOf(std::string_view url);

    std::filesystem::path dir_;
    std::vector<std::string> lines_;
    bool listUnreadable_ = false;
    bool folderIsOurs_ = false;  // its files.lst exists, or this program made it
};

}  // namespace tramel
