#include "engine/Cache.h"

#include <set>
#include <sstream>
#include <system_error>

#include "engine/RecordField.h"
#include "engine/text/StrDiv.h"
#include "engine/text/UrlHtml.h"
#include "platform/FileSys.h"
#include "ui/Prompter.h"
#include "ui/Texts.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

constexpr Bilingual kCleanUpCaption{".. delete unneeded cache files", "Cache aufräumen.."};

std::string urlOf(std::string_view line) {
    return GetField(line, ";", "\"", 1);
}
// The list may come with a download directory from elsewhere: a line naming anything but a plain file of
// the cache folder names no copy, so no lookup reads and no clean-up deletes outside the folder.
std::string fileOf(std::string_view line) {
    std::string file = GetField(line, ";", "\"", 2);
    if (file == "." || file == ".." || file.find('/') != std::string::npos) return {};
    return file;
}

bool fileExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// A name from a server never names the cache directory itself or its parent.
std::string usableName(std::string name) {
    if (name.empty() || name == "." || name == "..") return "document.htm";
    return name;
}

}  // namespace

Cache::Cache(fs::path downloadDir) : dir_(std::move(downloadDir) / "cache") {}

void Cache::Load() {
    lines_.clear();
    const fs::path list = dir_ / "files.lst";
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(list);
    } catch (const std::exception&) {
        // Counted as unreadable below.
    }
    // An empty result and an exception both leave `text` unset; the existence of the file tells an
    // unreadable list from a missing one, and CleanUp depends on that difference.
    listUnreadable_ = !text && fileExists(list);
    folderIsOurs_ = fileExists(list);
    if (!text) return;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        // Save ends lines with "\r\n" and getline removes only the "\n"; a "\r" left behind would
        // become part of the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines_.push_back(line);
    }
}

void Cache::Save() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\r\n";
    std::error_code error;
    fs::create_directories(dir_, error);
    try {
        WriteFileAtomic(dir_ / "files.lst", text);
    } catch (const fs::filesystem_error&) {
        // The list is rebuilt by later downloads; a failed write loses only the reuse of copies.
    }
}

std::optional<Cache::Copy> Cache::Lookup(std::string_view url) const {
    for (const std::string& line : lines_) {
        if (urlOf(line) != url) continue;
        std::string file = fileOf(line);
        // The first match decides: when its file is gone, later lines of the same URL are not
        // tried.
        if (file.empty() || !fileExists(FileOf(file))) return std::nullopt;
        return Copy{GetField(line, ";", "\"", 0), file};
    }
    return std::nullopt;
}

// Counts the name up until no file has it, so a new document never takes the name of an existing
// file, not even that of an older copy of the same URL.
std::string Cache::freeName(std::string_view url) const {
    std::string name = usableName(FileNameOfURL(url, "document.htm"));
    while (fileExists(FileOf(name))) name = NextNumberedName(name);
    return name;
}

void Cache::removeFirstLineOf(std::string_view url) {
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
        if (urlOf(*it) == url) {
            lines_.erase(it);
            return;
        }
    }
}

void Cache::Store(std::string_view url, std::string_view storedAt,
                  const std::function<bool(const fs::path&)>& write) {
    std::string name = freeName(url);
    removeFirstLineOf(url);
    std::error_code error;
    // create_directories returns true only when it made the folder; for one that was already there
    // the flag keeps its value.
    if (fs::create_directories(dir_, error)) folderIsOurs_ = true;
    // A failed write adds no line, so Lookup can't offer a half-written file.
    if (!write(FileOf(name))) return;
    // The order of the fields must match the indexes 0, 1 and 2 used by Lookup, urlOf and fileOf.
    lines_.insert(lines_.begin(), QuoteField(storedAt) + ";" + QuoteField(url) + ";" + QuoteField(name));
}

void Cache::CleanUp(Prompter& prompter, char lang) {
    // Without a list every cached file would look unneeded: nothing is deleted, nothing overwritten.
    if (lines_.empty() || listUnreadable_) return;
    std::error_code error;
    if (fs::create_directories(dir_, error)) folderIsOurs_ = true;
    while (lines_.size() > kMaxLines) {
        if (const std::string file = fileOf(lines_.back()); !file.empty()) fs::remove(FileOf(file), error);
        lines_.pop_back();
    }
    std::erase_if(lines_, [this](const std::string& line) {
        std::string file = fileOf(line);
        return file.empty() || !fileExists(FileOf(file));
    });
    std::set<std::string> named;
    for (const std::string& line : lines_) named.insert(fileOf(line));
    named.insert("files.lst");

    std::vector<fs::path> unneeded;
    // Files are deleted only in a folder this program keeps: a "cache" folder the user made in the
    // download directory keeps its files.
    if (folderIsOurs_)
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_, error))
            if (!entry.is_directory(error) && !named.count(entry.path().filename().string()))
                unneeded.push_back(entry.path());
    if (!unneeded.empty()) {
        DialogOptions options;
        options.title = std::string(kCleanUpCaption.In(lang));
        prompter.ShowProgress(options.title, 0, lang, options);
        for (size_t i = 0; i < unneeded.size(); ++i) {
            fs::remove(unneeded[i], error);
            prompter.SetProgress(static_cast<int>((i + 1) * 100 / unneeded.size()));
        }
        prompter.CloseProgress();
    }
    Save();
}

}  // namespace tramel
