#include "pages/import/ImportDir.h"

#include <filesystem>
#include <system_error>

#include "engine/text/StrDiv.h"
#include "pages/import/ShortcutFiles.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// Whether an import of `url` may save into `dir`: a directory that is not there yet, an empty one, or one
// that records this very address. A folder that only happens to carry the title's name (the cache folder,
// a folder of the user's) is never written into: its own files would be overwritten or cleaned up.
bool MayImportInto(const std::string& dir, const std::string& url) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(dir, error);
    // A name that cannot be looked at is taken: making the directory fails there and says why.
    if (error || !fs::exists(status)) return true;
    if (!fs::is_directory(dir, error)) return false;
    if (fs::is_empty(dir, error) && !error) return true;
    return RecordedURL(dir) == url;
}

}  // namespace

std::string BuildImportDir(const ImportDirRequest& request, std::time_t now) {
    std::string dir = request.root;
    if (request.dateDir) dir += ValidDirName(ShortDateText(now)) + kPathSep;
    std::string name = ValidDirName(request.title);
    dir += name.empty() ? std::string(request.emptyName) : name;
    while (!MayImportInto(dir, request.url)) dir = NextNumberedName(dir);
    return dir + kPathSep;
}

}  // namespace tramel
