#include "engine/TodoFile.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/LinkEntry.h"
#include "engine/LocalFiles.h"
#include "engine/text/StrDiv.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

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
// piece (a deferred list can be large). False when the file is there but could not be read to its end.
bool ForEachFileLine(const std::string& path, const std::function<void(std::string_view)>& use) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::error_code error;
        return !fs::exists(path, error) && !error;
    }
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) use(line);
    }
    return !file.bad();
}

// The entries of a todo.lst as they stand in it (passwords still protected), to be written again; none
// when the file is there but cannot be read, so that it is never replaced by a list without them.
std::optional<std::deque<TLinkEntry>> StoredEntries(const std::string& path) {
    std::deque<TLinkEntry> entries;
    LinkEntryReader reader;
    const bool whole = ForEachFileLine(path, [&](std::string_view line) {
        if (std::optional<TLinkEntry> entry = reader.Read(line)) entries.push_back(std::move(*entry));
    });
    if (!whole) return std::nullopt;
    return entries;
}

// A page that a later link of its import asked to be followed further is put down with those levels,
// so that the run resumed from the file goes as deep as this one would have.
void RaiseToCopyLevels(std::deque<TLinkEntry>& entries, const ImportCopies& copies) {
    for (TLinkEntry& entry : entries)
        entry.level = copies.LevelOf(entry.target, eintragsplit(entry), entry.level);
}

// Writes `entries` into todo.lst of `dir`, after the entries of the file there unless `replace`; empties
// `entries` once the file is whole. A replaced file with nothing left to hold is removed.
bool WriteTodoFile(std::deque<TLinkEntry>& entries, const std::string& dir, bool replace,
                   SecretStore& secrets) {
    const std::string path = TodoPath(dir);
    std::error_code error;
    if (entries.empty()) return !replace || fs::remove(path, error) || !error;
    std::optional<std::deque<TLinkEntry>> kept = replace ? std::deque<TLinkEntry>() : StoredEntries(path);
    if (!kept) return false;
    LinkEntryFileWriter writer;
    std::string text;
    for (const auto* list : {&*kept, &entries}) {
        for (const TLinkEntry& entry : *list) {
            TLinkEntry stored = entry;
            stored.address = ProtectLogin(entry.address, secrets);
            text += writer.Lines(stored);
        }
    }
    // Work deferred before anything was saved (permanent links save elsewhere) finds no directory yet.
    fs::create_directories(dir, error);
    try {
        WriteFileAtomic(path, text);
    } catch (const fs::filesystem_error&) {
        return false;
    }
    entries.clear();
    return true;
}

// Whether a deferred entry is work begun after the download directory was changed from `todoDir` to
// `downloadDir`: it saves into the new directory and not into the old one.
bool BelongsElsewhere(const TLinkEntry& entry, const std::string& todoDir, const std::string& downloadDir) {
    return IsInsideDirectory(entry.target, downloadDir) && !IsInsideDirectory(entry.target, todoDir);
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

int CountTodoLines(const std::string& todoDir) {
    int count = 0;
    ForEachFileLine(TodoPath(todoDir), [&count](std::string_view line) {
        if (!IsLinkTableLine(line)) ++count;
    });
    return count;
}

std::vector<std::string> LoadTodoFile(WorkLists& lists, const std::string& todoDir, SecretStore& secrets) {
    std::vector<std::string> refused;
    LinkEntryReader reader;
    ForEachFileLine(TodoPath(todoDir), [&](std::string_view line) {
        std::optional<TLinkEntry> entry = reader.Read(line);
        if (!entry) return;
        if (std::string why = TargetRefusal(*entry, todoDir); !why.empty()) {
            lists.ForgetDeferred();
            refused.push_back(std::string(kTodoFileName) + ": " + why);
            return;
        }
        entry->address = RevealLogin(entry->address, secrets);
        if (lists.JoinsOnce(*entry, WorkSource::TodoFile))
            lists.Resume(std::move(*entry));
        else
            lists.ForgetDeferred();
    });
    lists.todoPending = false;
    lists.todoLoaded = true;
    return refused;
}

std::vector<std::string> ResumeDeferredWork(WorkLists& lists, const std::string& todoDir,
                                            SecretStore& secrets) {
    if (!lists.todolist.empty()) {
        MoveTodolistToListe(lists);
        return {};
    }
    std::error_code error;
    // Once loaded, the file holds work that is already in this run.
    if (lists.todoLoaded || !fs::exists(TodoPath(todoDir), error)) return {};
    return LoadTodoFile(lists, todoDir, secrets);
}

bool SaveTodoFiles(WorkLists& lists, const std::string& downloadDir, SecretStore& secrets) {
    const std::string todoDir = WithSeparator(lists.todoDir.empty() ? downloadDir : lists.todoDir);
    RaiseToCopyLevels(lists.todolist, lists.copies);
    std::deque<TLinkEntry> elsewhere;
    if (todoDir != WithSeparator(downloadDir)) {
        std::deque<TLinkEntry> start;
        for (TLinkEntry& entry : lists.todolist)
            (BelongsElsewhere(entry, todoDir, downloadDir) ? elsewhere : start).push_back(std::move(entry));
        lists.todolist = std::move(start);
    }
    bool saved = WriteTodoFile(lists.todolist, todoDir, lists.todoLoaded, secrets);
    if (!elsewhere.empty() && !WriteTodoFile(elsewhere, downloadDir, false, secrets)) {
        saved = false;
        for (TLinkEntry& entry : elsewhere) lists.todolist.push_back(std::move(entry));
    }
    if (saved) lists.todoLoaded = false;
    return saved;
}

bool SaveTodoCheckpoint(WorkLists& lists, const std::vector<TLinkEntry>& unfinished,
                        const std::string& downloadDir, SecretStore& secrets) {
    const std::string todoDir = WithSeparator(lists.todoDir.empty() ? downloadDir : lists.todoDir);
    if (lists.todoPending || todoDir != WithSeparator(downloadDir)) return false;
    // A todo.lst this run has not loaded (the question about it may not even be asked yet) holds the work
    // of another run, which this one must never replace.
    std::error_code error;
    if (!lists.todoLoaded && (fs::exists(TodoPath(todoDir), error) || error)) return false;
    std::deque<TLinkEntry> entries(unfinished.begin(), unfinished.end());
    entries.insert(entries.end(), lists.liste.begin(), lists.liste.end());
    entries.insert(entries.end(), lists.todolist.begin(), lists.todolist.end());
    RaiseToCopyLevels(entries, lists.copies);
    if (!WriteTodoFile(entries, todoDir, true, secrets)) return false;
    lists.todoLoaded = true;
    return true;
}

}  // namespace tramel
