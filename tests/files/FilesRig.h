#pragma once
// A download directory with imports and permanent versions laid out as the downloads leave them, on a
// temporary directory, with the scripted prompter the file work asks through.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel::test {

class FilesRig {
public:
    FilesRig() { std::filesystem::create_directories(tmp.path() / "dl"); }

    // An import directory `day`/`name` with its shortcut to `url`, its start page `page` and `more` files
    // (paths below the import directory).
    void AddImport(const std::string& day, const std::string& name, const std::string& url,
                   const std::string& page, const std::vector<std::string>& more = {}) const {
        const std::string dir = "dl/" + day + "/" + name + "/";
        tmp.Write(dir + "Tramel.url", "[InternetShortcut]\r\nURL=" + url + "\r\n");
        tmp.Write(dir + page, "<html>" + name + "</html>");
        for (const std::string& file : more) tmp.Write(dir + file, "content of " + file);
    }

    bool Exists(const std::string& relative) const {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::symlink_status(tmp.path() / relative, error));
    }

    // Every file below `relative`, as paths below it, sorted.
    std::vector<std::string> FilesBelow(const std::string& relative) const {
        namespace fs = std::filesystem;
        std::vector<std::string> files;
        const fs::path base = tmp.path() / relative;
        std::error_code error;
        for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error))
            if (it->is_symlink() || !it->is_directory())
                files.push_back(fs::relative(it->path(), base).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDir tmp;
    ScriptedPrompter prompter;
    std::string downloadDir = tmp.dir() + "dl/";
};

}  // namespace tramel::test
