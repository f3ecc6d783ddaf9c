// Imports of a dropped link: a new download, a placeholder page dragged back to continue its link, or
// an older download checked again in its own directory.
#include <filesystem>
#include <system_error>

#include "config/Configuration.h"
#include "engine/ReportBookkeeping.h"
#include "engine/UrlNames.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "pages/import/Import.h"
#include "pages/import/ImportDir.h"
#include "pages/import/ImportTexts.h"
#include "pages/import/ImportView.h"
#include "pages/import/ShortcutFiles.h"
#include "pages/import/ShownFolders.h"
#include "pages/links/PlaceholderInfo.h"
#include "platform/Ascii.h"
#include "platform/Paths.h"
#include "ui/Prompter.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// The title of the links in placeholder pages: dragging one continues that link without a question.
constexpr std::string_view kPlaceholderLinkTitle = "Tramel-Link";

// A local page: a "file:" address, an absolute path, or an old Windows path with its drive letter.
bool IsLocalPage(std::string_view url) {
    if (StartsWithNoCase(url, "file:") || url.starts_with(kPathSep)) return true;
    return url.size() > 1 && (url[1] == '|' || url[1] == ':' || StartsWithNoCase(url.substr(1), "%7c"));
}

}  // namespace

bool Import::newdragdropdivideClick(std::string url, std::string title, std::string file, bool logIt) {
    const ImportContext& c = context_;
    c.view.ClearAutoclose();
    c.view.ClearImportedLinks();
    url = std::string(Trim(url));
    SharedLinkTable links;
    std::string sourceCopy;  // a local page that is continued in place
    if (IsLocalPage(url)) {
        url = getlocalname(url);
        if (file.empty()) {
            const std::string page = FileURLToPath(url).value_or(std::string());
            PlaceholderInfo info = ReadPlaceholderInfo(page);
            links = std::make_shared<const LinkTable>(std::move(info.links));
            const std::string real =
                info.realURL.empty() ? RecordedURL(fs::path(page).parent_path()) : info.realURL;
            if (!real.empty()) {
                sourceCopy = file = page;
                url = real;
            }
        }
    }
    const std::optional<EnteredAddress> entered = enterAddress(url);
    if (!entered) return false;
    url = entered->url;
    title = TitleWithoutLogin(title, *entered);
    c.view.ShowImport(url, title);

    bool asked = false;
    const std::optional<bool> verify = verifyDropped(file, title, asked);
    if (!verify) return false;
    if (*verify) {
        importDir_ = fs::path(file).parent_path().string() + kPathSep;
    } else {
        sourceCopy.clear();
        links.reset();
        importDir_ = BuildImportDir({downloadRoot(), c.config.SaveDateDir, title, "dir", url});
    }
    const bool logged = !asked && logIt;
    if (logged && !checkAndSaveImport(url, importDir_)) return false;
    if (!createImportDir()) return false;
    if (c.config.ShowDir) c.folders.ShowImportDir(importDir_);

    std::string local;
    if (!sourceCopy.empty()) {
        local = importDir_ + fs::path(sourceCopy).filename().string();
    } else {
        local = importDir_ + ValidDirName(FileNameOfURL(url));
        writeShortcut(url);
    }
    if (c.config.CgiToHTML && LowerAscii(fs::path(file).filename().string()) != LowerAscii(kShortcutFileName))
        local = cgiTOhtml(local);

    startPage_ = local;
    if (StartsWithNoCase(url, "file:")) {
        if (!copyStartPage(FileURLToPath(url).value_or(std::string()), local, url.substr(5))) return false;
    } else {
        queueStartEntry({url, local, c.config.CheckModified ? "1" : "0", std::move(links), entered->login});
    }
    // A new download is a new import of the report; a page continued or checked again is not.
    if (logged && !*verify)
        noteReports(local, title);
    else
        noteStalePages(local);
    if (c.updatetitle) c.updatetitle();
    if (c.loadlist) c.loadlist();
    c.view.EnableImport();
    return true;
}

std::optional<bool> Import::verifyDropped(const std::string& file, const std::string& title, bool& asked) {
    if (file.empty()) return false;
    if (title.find(kPlaceholderLinkTitle) != std::string::npos) return true;
    const ImportContext& c = context_;
    DialogOptions options;
    options.yesCaption = kVerifyCaption.In(c.lang);
    options.noCaption = kNewDownloadCaption.In(c.lang);
    // Unattended, a new download: it leaves the existing files as they are.
    options.unattended = mrNo;
    asked = true;
    const int answer =
        c.prompter.MessageDialog(std::string(kVerifyQuestion.In(c.lang)), MsgKind::Confirmation, c.lang,
                                 mbYes | mbNo | mbCancel, options);
    if (answer == mrYes) return true;
    if (answer == mrNo) return false;
    return std::nullopt;
}

}  // namespace tramel
