/*
 * Compares a root with the download directory first as text, then through ShortFilename, so either
 * kind of equality counts.
 */
#include "reports/ReportContext.h"

#include <filesystem>

#include "engine/LocalFiles.h"

namespace tramel {

std::string ReportContext::ConfigName() const {
    return std::filesystem::path(configFileName).filename().string();
}

bool ReportContext::IsDownloadDir(const std::string& root) const {
    return root == downloadDir || ShortFilename(root) == ShortFilename(downloadDir);
}

}  // namespace tramel
