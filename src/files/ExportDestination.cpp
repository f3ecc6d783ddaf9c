/*
 * Runs a destination through a loop until it is accepted or given up: each pass adds the
 * separator, lets CheckOnce ask the user where needed, and on "No" takes the next folder from the
 * chooser.
 */
#include "files/ExportDestination.h"

#include "files/FileTexts.h"
#include "files/FileTree.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"

namespace tramel {

namespace {

// The answer the destination `dir` gets: mrYes to take it, mrNo to choose again, mrCancel to stop.
int CheckOnce(const std::string& dir, Prompter& prompter, char lang) {
    // A relative path is not measured at all and falls under "not accessible", as does a path
    // whose free space cannot be read; a measured 0 means "full".
    const std::optional<std::uint64_t> free = dir.starts_with(kPathSep) ? FreeSpace(dir) : std::nullopt;
    if (!free || *free == 0) {
        prompter.MessageDialog(std::string((free ? kDriveFull : kDriveNotAccessible).In(lang)),
                               MsgKind::Warning, lang, mbOK);
        return mrNo;
    }
    if (IsDirEmpty(dir)) return mrYes;
    return prompter.MessageDialog(std::string(kDirNotEmpty.In(lang)), MsgKind::Warning, lang,
                                  mbYes | mbNo | mbCancel);
}

}  // namespace

std::string CheckTargetDir(std::string dir, bool askAgain, Prompter& prompter, char lang,
                           const FolderChooser& chooseFolder) {
    while (!dir.empty()) {
        dir = WithSeparator(dir);
        const int answer = CheckOnce(dir, prompter, lang);
        if (answer == mrYes) return dir;
        if (answer != mrNo) return {};
        // With no second try allowed, or with a cancelled folder dialog, the empty name ends the
        // loop, and the caller gets the same empty result as for "Cancel".
        dir = askAgain && chooseFolder ? chooseFolder() : std::string();
    }
    return {};
}

std::string DiskFreeText(const std::string& destination, char lang) {
    const std::optional<std::uint64_t> free = FreeSpace(destination);
    if (destination.empty() || !free) return "-";
    return FreeSpaceText(static_cast<std::int64_t>(*free), MountPoint(destination).string(), lang);
}

}  // namespace tramel
