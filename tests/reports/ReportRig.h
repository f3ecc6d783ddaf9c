#pragma once
// A download directory and a program directory on a temporary directory, with the report context over
// them and helpers that lay out imports as the import leaves them.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/StrDiv.h"
#include "reports/ReportContext.h"
#include "reports/ReportFiles.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel::test {

class ReportRig {
public:
    ReportRig() {
        std::filesystem::create_directories(tmp.path() / "dl");
        std::filesystem::create_directories(tmp.path() / "program");
    }

    // An import directory `day`/`name` with its shortcut to `url` and its start page `page`.
    std::string AddImport(const std::string& day, const std::string& name, const std::string& url,
                          const std::string& page, const std::string& body = "<html>start</html>") {
        const std::string dir = "dl/" + day + "/" + name + "/";
        tmp.Write(dir + "Tramel.url", "[InternetShortcut]\r\nURL=" + url + "\r\n");
        return tmp.Write(dir + page, body).string();
    }

    // Sets the modification time of `relative` to `secondsAgo` before now.
    void Age(const std::string& relative, int secondsAgo) const {
        std::filesystem::last_write_time(
            tmp.path() / relative,
            std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }

    std::vector<std::string> Lines(const std::string& relative) const {
        return LoadLines(tmp.path() / relative);
    }

    TempDir tmp;
    ScriptedPrompter prompter;
    TConfiguration config;
    std::string downloadDir = tmp.dir() + "dl/";
    std::string programDir = tmp.dir() + "program/";
    ReportContext ctx{config, downloadDir, programDir, tmp.dir() + "site.trc", 'e', prompter};
};

}  // namespace tramel::test
