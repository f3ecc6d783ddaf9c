/*
 * Saves a page's bytes under its target and reports failure as false.
 */
#include "engine/PageHandOver.h"

#include <filesystem>

#include "platform/FileSys.h"

namespace tramel {

bool SavePageAsArrived(const TDownload& download, const std::string& bytes) {
    std::filesystem::path target(download.target);
    std::error_code error;
    // The outcome in `error` is not looked at; the write below decides the result.
    std::filesystem::create_directories(target.parent_path(), error);
    try {
        WriteFileAtomic(target, bytes, Durability::Refetchable);
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

}  // namespace tramel
