#include "engine/TodoFile.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/LinkEntry.h"
#include "engine/LocalFiles.h"
#include "engine/RecordField.h"
#include "engine/text/StrDiv.h"
#include "platform/Paths.h"

namespace tramel {
namespace {

std::string TodoPath(const std::string& downloadDir) {
    std::string dir = downloadDir;
    if (!dir.empty() && dir.back() != kPathSep) dir += kPathSep;
    return dir + std::string(kTodoFileName);
}

struct Login {
    std::string user, password, url;
};

// The login of an address field: user ":" password "|" URL; nothing when it has no login with a password.
std::optional<Login> SplitLogin(std::string_view address) {
    std::size_t urlStart = LoginPrefixEnd(address);
    if (urlStart == 0) return std::nullopt;
    std::string_view prefix = address.substr(0, urlStart - 1);
    std::size_t colon = prefix.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return Login{std::string(prefix.substr(0, colon)), std::string(prefix.substr(colon + 1)),
                 std::string(address.substr(urlStart))};
}

// The line with a new address field and the other fields as they stood.
std::string WithAddress(std::string_view line, std::string_view address) {
    return QuoteField(address) + ";" + GetFieldRest(line, ";", "\"", 1);
}

// The stored form of a password. A stored form beginning with "//" would put "://" in front of the "|"
// and hide the login prefix, so such a form is made again (its random nonce makes it differ).
std::string ProtectPassword(std::string_view password, SecretStore& secrets) {
    std::string stored = secrets.Protect(password);
    while (stored.find("://") != std::string::npos) stored = secrets.Protect(password);
    return stored;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::string ProtectLogin(std::string_view line, SecretStore& secrets) {
    std::string address = GetField(line, ";", "\"", 0);
    auto login = SplitLogin(address);
    if (!login || SecretStore::IsProtected(login->password)) return std::string(line);
    try {
        return WithAddress(line,
                           login->user + ":" + ProtectPassword(login->password, secrets) + "|" + login->url);
    } catch (const std::runtime_error&) {
        // Without a key the password cannot be kept safely: it is left out, and the site asks again.
        return WithAddress(line, login->url);
    }
}

std::string RevealLogin(std::string_view line, SecretStore& secrets) {
    std::string address = GetField(line, ";", "\"", 0);
    auto login = SplitLogin(address);
    if (!login || !SecretStore::IsProtected(login->password)) return std::string(line);
    auto password = secrets.Reveal(login->password);
    if (!password) return WithAddress(line, login->url);
    return WithAddress(line, login->user + ":" + *password + "|" + login->url);
}

std::string TargetRefusal(std::string_view line, const std::string& downloadDir) {
    std::string target = ParseLinkEntry(line).target;
    if (target.empty()) return {};  // an entry without a target is dropped unstarted anyway
    if (target.front() == kPathSep && IsInsideDirectory(target, downloadDir)) return {};
    return "Entry for " + eintragsplit(line) + " refused: its target '" + ReplaceControlBytes(target) +
           "' lies outside the download directory '" + downloadDir + "'";
}

int CountTodoLines(const std::string& downloadDir) {
    return static_cast<int>(ReadLines(TodoPath(downloadDir)).size());
}

std::vector<std::string> LoadTodoFile(WorkLists& lists, const std::string& downloadDir,
                                      SecretStore& secrets) {
    std::vector<std::string> refused;
    for (const std::string& line : ReadLines(TodoPath(downloadDir))) {
        if (std::string why = TargetRefusal(line, downloadDir); !why.empty()) {
            lists.ForgetDeferred();
            refused.push_back(std::string(kTodoFileName) + ": " + why);
            continue;
        }
        lists.Resume(RevealLogin(line, secrets));
    }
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
    std::string text;
    for (const std::string& line : lists.todolist) text += ProtectLogin(line, secrets) + "\r\n";
    std::ofstream file(TodoPath(downloadDir), std::ios::binary | std::ios::app);
    file << text;
    file.flush();
    if (!file) return false;
    lists.todolist.clear();
    return true;
}

}  // namespace tramel
