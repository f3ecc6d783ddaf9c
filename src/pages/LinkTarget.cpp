#include "pages/LinkTarget.h"

#include "engine/LocalFiles.h"

namespace tramel {

std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& pageDir,
                                                std::string_view savelink) {
    const std::filesystem::path relative(savelink);
    if (savelink.empty() || relative.has_root_path()) return std::nullopt;
    std::filesystem::path target = pageDir / relative;
    // Strictly below: a target that is the directory itself (".", "a/..") names no file.
    if (!IsInsideDirectory(target, pageDir) || IsInsideDirectory(pageDir, target)) return std::nullopt;
    return target;
}

}  // namespace tramel
