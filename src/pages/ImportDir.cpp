/*
 * Joins the root, an optional date directory and the cleaned title into one path, then steps
 * through numbered names until one can be used.
 */
#include "pages/ImportDir.h"

#include "engine/text/StrDiv.h"
#include "pages/ShortcutFiles.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace tramel {

std::string BuildImportDir(const ImportDirRequest& request, std::time_t now) {
    std::string dir = request.root;
    // A system short date may contain slashes, so it is cleaned too.
    if (request.dateDir) dir += ValidDirName(ShortDateText(now)) + kPathSep;
    std::string name = ValidDirName(request.title);
    dir += name.empty() ? std::string(request.emptyName) : name;
    for (;;) {
        const std::string recorded = RecordedURL(dir);
        if (recorded.empty() || recorded == request.url) break;
        dir = NextNumberedName(dir);
    }
    return dir + kPathSep;
}

}  // namespace tramel
