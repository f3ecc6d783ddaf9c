/*
 * Runs a write callback at most twice, making the target's folder between the two attempts when
 * the first one failed for want of it.
 */
#include "platform/FileWriter.h"

#include <system_error>

namespace tramel {

WriteOutcome WriteMakingFolder(const std::filesystem::path& target, const std::function<void()>& write) {
    for (bool folderMade = false;; folderMade = true) {
        try {
            write();
            return {};
        } catch (const std::filesystem::filesystem_error& error) {
            const bool noFolder = error.code() == std::errc::no_such_file_or_directory ||
                                  error.code() == std::errc::not_a_directory;
            // A second failure is final, since the folder was made by then; an error such as a
            // full disk is final at once.
            if (folderMade || !noFolder) return {error.code().message()};
        } catch (const std::exception& error) {
            return {error.what()};
        }
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) return {error.message(), true};
    }
}

}  // namespace tramel
