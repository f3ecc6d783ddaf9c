#pragma once
// A private temporary directory (mode 0700) that is removed with everything in it when the test ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace tramel::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory as text with a trailing separator, the form the program keeps directories in.
    std::string dir() const { return path_.string() + "/"; }
    // Writes `content` to the file `name` below the directory (parents created) and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view content) const;
    // The whole content of the file `name` below the directory (empty when missing).
    std::string Read(std::string_view name) const;

private:
    std::filesystem::path path_;
};

}  // namespace tramel::test
