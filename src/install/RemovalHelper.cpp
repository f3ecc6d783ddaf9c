#include "install/RemovalHelper.h"

#include <filesystem>

namespace tramel {

namespace fs = std::filesystem;

namespace {

bool RemoveProgram(const fs::path& program) {
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(program, error))) return false;
    fs::remove(program, error);
    return !error || error == std::errc::no_such_file_or_directory;
}

}  // namespace

bool RunRemovalHelper(const RemovalRequest& request, int attempts, const std::function<void()>& pause) {
    if (request.mode != "delete" || request.program.empty()) return false;
    bool removed = RemoveProgram(request.program);
    for (int attempt = 1; !removed && attempt < attempts; ++attempt) {
        if (pause) pause();
        removed = RemoveProgram(request.program);
    }
    if (!request.directory.empty()) {
        std::error_code ignored;
        fs::remove(request.directory, ignored);  // only an empty directory, or a link, goes
    }
    return removed;
}

}  // namespace tramel
