/*
 * Writes the built-in logo picture into the program directory unless a file of that name is there,
 * and turns a file system error into false.
 */
#include "reports/Logo.h"

#include <filesystem>

#include "platform/FileSys.h"
#include "reports/ReportFiles.h"

namespace tramel {

bool EnsureLogo(const std::string& programDir) {
    const std::filesystem::path logo = std::filesystem::path(programDir) / kLogoFileName;
    if (FileExists(logo)) return true;
    try {
        WriteFileAtomic(logo, LogoPicture());
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

}  // namespace tramel
