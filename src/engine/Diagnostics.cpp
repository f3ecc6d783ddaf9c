#include "engine/Diagnostics.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>

#include "engine/text/UrlHtml.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"

namespace tramel {

namespace fs = std::filesystem;

namespace {

std::string lines(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += item + "\r\n";
    return text;
}

}  // namespace

Diagnostics::Diagnostics(std::filesystem::path logFile, bool testMode, std::filesystem::path todoDir)
    : logFile_(std::move(logFile)), testMode_(testMode), todoDir_(std::move(todoDir)) {}

void Diagnostics::errormessage(const std::string& text) {
    if (logFile_.empty()) return;
    std::error_code error;
    if (fs::file_size(logFile_, error) > kMaxLogBytes && !error) {
        fs::path old = logFile_;
        fs::rename(logFile_, old.replace_extension(".old"), error);
    }
    std::time_t now = std::time(nullptr);
    const std::string line = ShortDateText(now) + " " + ShortTimeText(now) + " " + text + "\r\n";
    // A full disk must not swallow the reasons of the files it costs: they go to the error stream, which
    // the scripts of a headless run keep.
    if (!append(line)) {
        const int why = errno;
        std::cerr << "Tramel: " << logFile_.string() << ": " << std::strerror(why) << ": " << line
                  << std::flush;
    }
}

bool Diagnostics::append(const std::string& line) const {
    if (AppendWhole(logFile_, line)) return true;
    // At the very first start the download directory, where the log lives, is made by the first file
    // saved into it, and a reason can come before that file. Only the log's own folder is made.
    if (errno != ENOENT || logFile_.parent_path().empty()) return false;
    std::error_code error;
    fs::create_directories(logFile_.parent_path(), error);
    return !error && AppendWhole(logFile_, line);
}

std::string LoggedAddress(std::string_view address) {
    address = address.substr(LoginPrefixEnd(address));
    address = address.substr(0, address.find("??"));
    std::string shown(address);
    const UserInfoSpan login = UserInfoOf(shown);
    shown.erase(login.at, login.length);
    return shown;
}

void Diagnostics::CheckLinkTable(const TLinkEntry& entry) {
    if (!testMode_ || !entry.linkTable) return;
    const EntryLinkTable& links = *entry.linkTable;
    size_t pages = links.pagelinks.size();
    if (links.savelinks.size() == pages && links.loadinglinks.size() == pages) return;
    TLinkEntry shown = entry;
    shown.address = LoggedAddress(entry.address);  // a password is never written out
    AppendWhole(todoDir_ / "fehler.txt", "eintrag:\r\n" + WriteLinkEntry(shown) + "\r\npage:\r\n" +
                                             CommaText(links.pagelinks) + "\r\nsave:\r\n" +
                                             CommaText(links.savelinks) + "\r\nloading:\r\n" +
                                             CommaText(links.loadinglinks) + "\r\n");
    try {
        WriteFileAtomic(todoDir_ / "page.txt", lines(links.pagelinks));
        WriteFileAtomic(todoDir_ / "save.txt", lines(links.savelinks));
        WriteFileAtomic(todoDir_ / "load.txt", lines(links.loadinglinks));
    } catch (const std::filesystem::filesystem_error& error) {
        errormessage(std::string("testmode lists: ") + error.what());
    }
}

}  // namespace tramel
