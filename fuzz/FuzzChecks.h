#pragma once
// What the fuzz targets share: the input as bytes, a check whose failure stops the run (libFuzzer then
// keeps the input that broke it), and the path rule every write of the program must keep.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tramel::fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}

// Whether `path` names `dir` itself or something below it, judged on the text alone ("a/../.." leaves).
inline bool StaysInside(const std::filesystem::path& dir, const std::filesystem::path& path) {
    const std::filesystem::path relative = path.lexically_normal().lexically_relative(dir.lexically_normal());
    return !relative.empty() && !relative.is_absolute() && *relative.begin() != "..";
}

// The lines of `text` split at LF, a CR before it kept: the line readers take care of it themselves.
inline std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A private directory for targets whose parser reads or writes files, made once per run and removed
// with everything in it when the run ends.
inline const std::filesystem::path& ScratchDir() {
    struct Scratch {
        std::filesystem::path dir;
        Scratch() {
            std::string name = (std::filesystem::temp_directory_path() / "tramel-fuzz-XXXXXX").string();
            Require(mkdtemp(name.data()) != nullptr, "a scratch directory can be made");
            dir = name;
        }
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static const Scratch scratch;
    return scratch.dir;
}

// Replaces the scratch file `name` with `bytes` and gives its path.
inline std::filesystem::path ScratchFile(const char* name, std::string_view bytes) {
    const std::filesystem::path file = ScratchDir() / name;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    Require(out != nullptr, "a scratch file can be written");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return file;
}

}  // namespace tramel::fuzz
