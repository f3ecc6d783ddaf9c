/*
 * Deletes or renames downloaded imports named by a dropped link and keeps the report in step. A
 * deletion runs through deletelink alone, which checks, asks, deletes and then settles the report.
 * A rename takes three calls: renamelink checks the drop and returns the file, RenameNameError
 * judges the typed name, and renaming does the work without checking the file again, so it must be
 * given the path renamelink returned. reportPending_ carries a postponed rebuild from AfterAction
 * to Closing or ReportNow.
 */
#include "files/FileManager.h"

#include <filesystem>

#include "engine/LocalFiles.h"
#include "engine/ReportBookkeeping.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "files/FileTexts.h"
#include "files/FileTree.h"
#include "pages/import/ShortcutFiles.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"
#include "reports/ReportFiles.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

// A page file as it stands on disk: a symbolic link is never taken for the page it names.
bool IsPlainFile(const std::string& path) {
    // With the error code a missing or unreadable path gives a type other than regular instead of
    // an exception, so the answer is false.
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

std::string FileNameOf(const std::string& path) {
    return path.substr(StripFileName(path).size());
}

// The directory holding `path`, without its trailing separator.
std::string DirectoryOf(const std::string& path) {
    std::string dir = StripFileName(path);
    // "/a/b/p.htm" becomes "/a/b", while a lone "/" keeps its only character.
    if (dir.size() > 1) dir.pop_back();
    return dir;
}

// Removes `dir` with all in it, as long as it lies below the download directory.
void DeleteTreeBelow(const std::string& dir, const std::string& root) {
    if (IsBelowRoot(dir, root)) DeleteTree(dir);
}

}  // namespace

// The directory and the language are kept as references, so the caller's variables must outlive
// this object. `rebuildReport` is called without a test and must be set; `autoReport` and
// `keepAlive` may be empty.
FileManager::FileManager(const std::string& downloadDir, const char& lang, Prompter& prompter,
                         std::function<void()> rebuildReport, std::function<bool()> autoReport,
                         KeepAlive keepAlive)
    : downloadDir_(downloadDir),
      lang_(lang),
      prompter_(prompter),
      rebuildReport_(std::move(rebuildReport)),
      autoReport_(std::move(autoReport)),
      keepAlive_(std::move(keepAlive)) {}

std::string FileManager::Dir() const {
    return WithSeparator(downloadDir_);
}

void FileManager::Closing() {
    if (reportPending_) rebuildReport_();
    reportPending_ = false;
}

void FileManager::ReportNow() {
    rebuildReport_();
    reportPending_ = false;
}

std::string FileManager::LocalFile(const DroppedLink& link, bool unescape) const {
    // The file of the drop wins over its address. An address that yields no path gives an empty
    // string, which the plain-file test in MayDelete and MayRename then refuses.
    std::string file = link.file;
    if (file.empty()) file = FileURLToPath(PercentDecode(link.url)).value_or("");
    return unescape ? UnescapeURL(file) : file;
}

// Only pages of this download directory's imports go, never the report's own pages.
bool FileManager::MayDelete(const std::string& file) const {
    if (!IsPlainFile(file) || !IsInsideDirectory(file, Dir())) return false;
    if (LowerAscii(FileNameOf(file)) == "report.htm") return false;
    return ShortFilename(file) != ShortFilename(Dir() + "all.htm");
}

// An import directory is renamed, and only below a first-level directory.
bool FileManager::MayRename(const std::string& file) const {
    if (!IsPlainFile(file) || !IsInsideDirectory(file, Dir())) return false;
    if (LowerAscii(FileNameOf(file)) == "report.htm") return false;
    // For "/dl/day/imp/index.htm" the import directory is "/dl/day/imp", and its parent "/dl/day"
    // must lie below the download directory. The import must also hold its shortcut file.
    const std::string importDir = DirectoryOf(file);
    if (!IsBelowRoot(DirectoryOf(importDir), Dir())) return false;
    return FindNoCase(importDir, kShortcutFileName).has_value();
}

bool FileManager::ConfirmedDelete(const std::string& file) {
    if (!askBeforeDelete_) return true;
    DialogOptions options;
    options.askAgain = true;
    const int answer = prompter_.MessageDialog(DeleteQuestion(file, lang_), MsgKind::Warning, lang_,
                                               mbOK | mbCancel, options);
    if (answer != mrOk) return false;
    // Taken over only after OK, so a cancelled dialog leaves the question switched on. Shown
    // switches it on again.
    askBeforeDelete_ = prompter_.AskAgainResult();
    return true;
}

void FileManager::DeleteReportFilesOf(const std::string& file, bool slideshow) const {
    std::vector<std::string> stale = {reportfile(file, Dir())};
    if (slideshow) stale.push_back(FollowParentFile(file, "TramelSL.htm", Dir()));
    stale.push_back(FollowParentFile(file, "report.htm", Dir()));
    stale.push_back(FollowParentFile(file, "report.log", Dir()));
    // A lookup may come back empty, and such an entry is skipped.
    for (const std::string& page : stale)
        if (!page.empty()) DeleteFile(page);
}

void FileManager::DeletePage(const std::string& file) {
    const std::string dir = DirectoryOf(file);
    // Read before anything is deleted, because the shortcut lies in the directory that may go as a
    // whole below.
    const std::string address = ShortcutURL(FindNoCase(dir, kShortcutFileName).value_or(fs::path()));
    DeleteReportFilesOf(file, true);
    const std::string name = FileNameOf(file);
    // The start page or the shortcut of an import stands for the whole import.
    if (!address.empty() && (FileNameOfURL(address) == name || LowerAscii(name) == "tramel.url"))
        DeleteTreeBelow(dir, Dir());
    DeleteFile(file);
    // The suffix follows the full file name: "page.htm" owns "page.htm-links" and "page.htm-img".
    DeleteTreeBelow(file + "-links", Dir());
    DeleteTreeBelow(file + "-img", Dir());
    // Cleans up from the inside out, since the parent can only become empty once the import
    // directory is gone.
    RemoveEmptyDir(dir, Dir());
    if (keepAlive_) keepAlive_();
    const std::string parent = DirectoryOf(dir);
    if (IsDirEmpty(parent)) DeleteTreeBelow(parent, Dir());
    RemoveEmptyDir(parent, Dir());
}

bool FileManager::deletelink(const DroppedLink& link) {
    const std::string file = LocalFile(link, false);
    if (!MayDelete(file)) {
        prompter_.MessageDialog(std::string(kDeleteRefused.In(lang_)), MsgKind::Warning, lang_, mbOK);
        return false;
    }
    reportPending_ = false;
    if (!ConfirmedDelete(file)) return false;
    DeletePage(file);
    AfterAction();
    return true;
}

std::optional<std::string> FileManager::renamelink(const DroppedLink& link) {
    const std::string file = LocalFile(link, true);
    if (MayRename(file)) return file;
    prompter_.MessageDialog(std::string(kRenameRefused.In(lang_)), MsgKind::Warning, lang_, mbOK);
    return std::nullopt;
}

// An empty name is caught first, because joined to the parent it would name the parent itself and
// count as taken. Only directories count as taken here; a file or symbolic link of that name is
// stopped later by renaming.
std::string FileManager::RenameNameError(const std::string& file, const std::string& name) const {
    if (name.empty()) return std::string(kRenameNameMissing.In(lang_));
    const std::string beside = WithSeparator(DirectoryOf(DirectoryOf(file))) + name;
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(beside, error)))
        return std::string(kRenameNameTaken.In(lang_)) + name + " ) ";
    if (!IsValidName(name) || name == "." || name == "..") return std::string(kRenameNameInvalid.In(lang_));
    return {};
}

bool FileManager::renaming(const std::string& file, const std::string& name) {
    // Nothing owed is lost here, since AfterAction below either rebuilds at once or sets the flag
    // again.
    reportPending_ = false;
    DeleteReportFilesOf(file, false);
    const std::string importDir = DirectoryOf(file);
    const std::string renamed = WithSeparator(DirectoryOf(importDir)) + name;
    // The rename runs only when the target does not exist, and it clears `error` on success, so
    // what the existence check left there does not matter.
    std::error_code error;
    // A name taken meanwhile is never replaced.
    const bool done =
        !fs::exists(fs::symlink_status(renamed, error)) && (fs::rename(importDir, renamed, error), !error);
    if (!done)
        prompter_.MessageDialog(std::string(kRenameFailed.In(lang_)) + name + " ) ", MsgKind::Error, lang_,
                                mbOK);
    // Needed after a failed rename as well, because the report pages listing the import are
    // already deleted.
    AfterAction();
    return done;
}

void FileManager::AfterAction() {
    if (autoReport_ && autoReport_())
        rebuildReport_();
    else
        reportPending_ = true;
}

}  // namespace tramel
