// The duplicate question of an import and its line in "import.log".
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/LocalFiles.h"
#include "pages/import/Import.h"
#include "pages/import/ImportLog.h"
#include "pages/import/ImportTexts.h"
#include "pages/import/ShownFolders.h"
#include "ui/Prompter.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

bool IsDirectory(const std::string& dir) {
    std::error_code error;
    return fs::is_directory(dir, error);
}

}  // namespace

bool Import::checkAndSaveImport(const std::string& url, const std::string& dir) {
    const ImportContext& c = context_;
    if (url.empty()) return false;
    const std::string root = downloadRoot();
    const fs::path log = fs::path(root) / kImportLogName;
    const std::vector<std::string> found = earlierImports(log, url);
    if (!found.empty() && askDuplicate(found) != mrYes) return false;
    if (!IsDirectory(root) && !forcedirectoriesPLUS(root, c.prompter, c.lang)) return false;
    if (AppendImportLogLine(log, NewImportLogLine(url, dir))) return true;
    fail(log.string() + " not written");
    c.prompter.MessageDialog(std::string(kLogNotSaved.In(c.lang)), MsgKind::Error, c.lang, mbOK);
    return false;
}

std::vector<std::string> Import::earlierImports(const fs::path& log, const std::string& url) {
    std::error_code error;
    if (!fs::exists(log, error)) return {};
    std::string why;
    const std::optional<std::vector<std::string>> lines = ReadImportLog(log, why);
    if (!lines) {
        // The import goes on; only the question about earlier downloads cannot be asked.
        fail(why);
        return {};
    }
    return ImportDirsOf(*lines, url);
}

int Import::askDuplicate(const std::vector<std::string>& found) {
    const ImportContext& c = context_;
    const bool anyLeft = std::any_of(found.begin(), found.end(), IsDirectory);
    DialogOptions options;
    std::string question = DuplicateGoneQuestion(found, c.lang);
    if (anyLeft) {
        question = kDuplicateExists.In(c.lang);
        options.extraCaption = kOpenDirectoriesCaption.In(c.lang);
        options.extraAction = [this, found] { VerzOeffnen(found); };
    }
    // Unattended, the address is loaded again: the script asked for it, and the earlier downloads are
    // left as they are.
    options.unattended = mrYes;
    return c.prompter.MessageDialog(question, MsgKind::Confirmation, c.lang, mbYes | mbCancel, options);
}

void Import::VerzOeffnen(const std::vector<std::string>& foundImportDirs) {
    for (const std::string& dir : foundImportDirs)
        if (IsDirectory(dir)) context_.folders.Open(dir);
}

}  // namespace tramel
