#include "pages/links/LinkTarget.h"

#include "engine/LocalFiles.h"
#include "platform/Paths.h"

namespace tramel {

std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& pageDir,
                                                std::string_view savelink) {
    // The common case, told from the text: every link of every page comes through here.
    if (IsPlainlyBelow(savelink, pageDir))
        return std::filesystem::path(WithSeparator(pageDir.native()).append(savelink));
    const std::filesystem::path relative(savelink);
    if (savelink.empty() || relative.has_root_path()) return std::nullopt;
    std::filesystem::path target = pageDir / relative;
    // Plain names lead strictly below when nothing on disk leads elsewhere.
    if (IsPlainRelativePath(relative))
        return IsInsideDirectory(target, pageDir) ? std::optional(target) : std::nullopt;
    // Strictly below: a target that is the directory itself (".", "a/..") names no file.
    if (!IsInsideDirectory(target, pageDir) || IsInsideDirectory(pageDir, target)) return std::nullopt;
    return target;
}

}  // namespace tramel
