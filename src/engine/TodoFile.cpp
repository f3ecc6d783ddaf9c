#include "engine/TodoFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/LinkEntry.h"
#include "engine/LocalFiles.h"
#include "engine/text/StrDiv.h"
#include "platform/Paths.h"

namespace tramel {
namespace {

std::string TodoPath(const std::string& downloadDir) {
    return WithSeparator(downloadDir) + std::string(kTodoFileName);
}

// The stored form of a password. A stored form beginning with "//" would put "://" in front of the "|"
// and hide the login prefix, so such a form is made again (its random nonce makes it differ).
std::string ProtectPassword(std::string_view password, SecretStore& secrets) {
    std::string stored = secrets.Protect(password);
    while (stored.find("://") != std::string::npos) stored = secrets.Protect(password);
    return stored;
}

// Calls `use` with every line of the file that is not empty, CR LF or LF ended, reading it piece by
// piece (a deferred list can be large).
void ForEachFileLine(const std::string& path, const std::function<void(std::string_view)>& use) {
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) use(line);
    }
}

}  // namespace

std::string ProtectLogin(std::string_view address, SecretStore& secrets) {
    auto login = SplitLogin(address);
    if (!login || login->password.empty() || SecretStore::IsProtected(login->password))
        return std::string(address);
    try {
        return login->user + ":" + ProtectPassword(login->password, secrets) + "|" + login->url;
    } catch (const std::runtime_error&) {
        // Without a key the password cannot be kept safely: it is left out, and the site asks again.
        return login->url;
    }
}

std::string RevealLogin(std::string_view address, SecretStore& secrets) {
    auto login = SplitLogin(address);
    if (!login || !SecretStore::IsProtected(login->password)) return std::string(address);
    auto password = secrets.Reveal(login->password);
    if (!password) return login->url;
    return login->user + ":" + *password + "|" + login->url;
}

std::string TargetRefusal(const TLinkEntry& entry, const std::string& downloadDir) {
    const std::string& target = entry.target;
    if (target.empty()) return {};  // an entry without a target is dropped unstarted anyway
    if (target.front() == kPathSep && IsInsideDirectory(target, downloadDir)) return {};
    return "Entry for " + eintragsplit(entry) + " refused: its target '" + ReplaceControlBytes(target) +
           "' lies outside the download directory '" + downloadDir + "'";
}

int CountTodoLines(const std::string& downloadDir) {
    int count = 0;
    ForEachFileLine(TodoPath(downloadDir), [&count](std::string_view) { ++count; });
    return count;
}

std::vector<std::string> LoadTodoFile(WorkLists& lists, const std::string& downloadDir,
                                      SecretStore& secrets) {
    std::vector<std::string> refused;
    LinkEntryReader reader;
    ForEachFileLine(TodoPath(downloadDir), [&](std::string_view line) {
        TLinkEntry entry = reader.Read(line);
        if (std::string why = TargetRefusal(entry, downloadDir); !why.empty()) {
            lists.ForgetDeferred();
            refused.push_back(std::string(kTodoFileName) + ": " + why);
            return;
        }
        entry.address = RevealLogin(entry.address, secrets);
        lists.Resume(std::move(entry));
    });
    lists.todoPending = false;
    return refused;
}

std::vector<std::string> ResumeDeferredWork(WorkLists& lists, const std::string& downloadDir,
                                            SecretStore& secrets) {
    if (!lists.todolist.empty()) {
        MoveTodolistToListe(lists);
        return {};
    }
    std::string path = TodoPath(downloadDir);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    auto refused = LoadTodoFile(lists, downloadDir, secrets);
    std::filesystem::remove(path, error);
    return refused;
}

bool AppendTodoFile(WorkLists& lists, const std::string& downloadDir, SecretStore& secrets) {
    if (lists.todolist.empty()) return true;
    // Work deferred before anything was saved (permanent links save elsewhere) finds no directory yet.
    std::error_code error;
    std::filesystem::create_directories(downloadDir, error);
    std::ofstream file(TodoPath(downloadDir), std::ios::binary | std::ios::app);
    for (const TLinkEntry& deferred : lists.todolist) {
        TLinkEntry stored = deferred;
        stored.address = ProtectLogin(deferred.address, secrets);
        file << WriteLinkEntry(stored) << "\r\n";
    }
    file.flush();
    if (!file) return false;
    lists.todolist.clear();
    return true;
}

}  // namespace tramel
