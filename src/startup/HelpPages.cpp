/*
 * Builds help page addresses and writes missing pages; both functions get the file name from
 * HelpFileName, so address and file agree.
 */
#include "startup/HelpPages.h"

#include <filesystem>

#include "engine/UrlNames.h"
#include "platform/FileSys.h"
#include "reports/ReportFiles.h"
#include "ui/Texts.h"

namespace tramel {

std::string HelpPageAddress(const std::string& programDir, char lang, int context) {
    // Plain text concatenation: programDir has to end with its separator here.
    return FileUrlOfPath(programDir + std::string(HelpFileName(lang))) + "#context-" +
           std::to_string(context);
}

bool EnsureHelpPages(const std::string& programDir, const HelpPageSource& page) {
    bool written = true;
    for (const char lang : {'e', 'g'}) {
        const std::string_view name = HelpFileName(lang);
        const std::filesystem::path file = std::filesystem::path(programDir) / name;
        if (FileExists(file)) continue;
        try {
            WriteFileAtomic(file, page(name));
        } catch (const std::filesystem::filesystem_error&) {
            // A page that fails does not end the loop: the other language is still tried.
            written = false;
        }
    }
    return written;
}

}  // namespace tramel
