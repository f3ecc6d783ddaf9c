#pragma once
// The file manager's work: a page whose link is dropped on "delete" goes with everything that hangs on
// it, a page dropped on "rename" gives its import directory a new name; the report follows each change
// at once, or when the window closes.
#include <functional>
#include <optional>
#include <string>

#include "pages/import/DroppedLinks.h"
#include "pages/links/KeepAlive.h"
#include "ui/Prompter.h"

namespace tramel {

class FileManager {
public:
    // `downloadDir` is followed as it changes. `rebuildReport` writes the report of the download
    // directory now, with the windows handled around it; `autoReport` says whether "auto" is checked.
    FileManager(const std::string& downloadDir, const char& lang, Prompter& prompter,
                std::function<void()> rebuildReport, std::function<bool()> autoReport,
                KeepAlive keepAlive = {});

    // The window was shown: deletions are confirmed again.
    void Shown() { askBeforeDelete_ = true; }
    // The window closes: a pending report is written.
    void Closing();
    // "report": the report is written now.
    void ReportNow();
    bool ReportPending() const { return reportPending_; }

    // Deletes the dropped page with its followed links and pictures (the whole import when its start page
    // or shortcut was dropped); false when refused or not confirmed.
    bool deletelink(const DroppedLink& link);
    // The page file whose import directory a drop on "rename" renames; nothing (after the warning) when
    // the drop may not be renamed.
    std::optional<std::string> renamelink(const DroppedLink& link);
    // The error the rename dialog shows for the name `name` typed for `file`'s import; empty when the name
    // may be taken.
    std::string RenameNameError(const std::string& file, const std::string& name) const;
    // Renames the import directory of `file` to `name`; false (after the error message) when that failed.
    bool renaming(const std::string& file, const std::string& name);

private:
    // The page file a drop stands for.
    std::string LocalFile(const DroppedLink& link, bool unescape) const;
    bool MayDelete(const std::string& file) const;
    bool MayRename(const std::string& file) const;
    bool ConfirmedDelete(const std::string& file);
    // Deletes the report pages listing `file`; with `slideshow` also its slideshow page.
    void DeleteReportFilesOf(const std::string& file, bool slideshow) const;
    void DeletePage(const std::string& file);
    void AfterAction();

    // The download directory with its trailing separator.
    std::string Dir() const;

    const std::string& downloadDir_;
    const char& lang_;
    Prompter& prompter_;
    std::function<void()> rebuildReport_;
    std::function<bool()> autoReport_;
    KeepAlive keepAlive_;
    bool reportPending_ = false;
    bool askBeforeDelete_ = true;
};

}  // namespace tramel
