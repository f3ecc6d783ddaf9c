// A headless import into a download directory on a file system too small for it: each file that finds
// no room is given up with its reason, no file is left cut short under its name, the program's lists
// read back whole and the exit status says that files were given up.
#include <httplib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "engine/FinishedList.h"
#include "engine/TodoFile.h"
#include "engine/text/StrDiv.h"
#include "pages/import/ImportLog.h"
#include "platform/FileSys.h"
#include "programs/HeadlessChild.h"
#include "support/NoiseBytes.h"
#include "support/ScopedEnv.h"
#include "support/ServerThread.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kFiles = 10;
constexpr std::size_t kFileSize = 300 << 10;
constexpr std::size_t kSpilledSize = 1200 << 10;
constexpr const char* kRoom = "1536k";  // room for some of the files, never for all

std::string FileName(int i) {
    return "f" + std::to_string(i) + ".bin";
}

class FullDisk : public testing::Test {
protected:
    FullDisk() {
        std::string page = "<html><body>\n";
        for (int i = 0; i < kFiles; ++i) {
            // The first one too large to be held in memory: it goes through a spill file on the disk.
            files_["/" + FileName(i)] = NoiseBytes(i == 0 ? kSpilledSize : kFileSize, 11 + i);
            page += "<a href=\"" + FileName(i) + "\">file</a>\n";
        }
        page += "</body></html>\n";
        server_.Get("/", [page](const httplib::Request&, httplib::Response& response) {
            response.set_content(page, "text/html");
        });
        server_.Get(R"(/f\d+\.bin)", [this](const httplib::Request& request, httplib::Response& response) {
            response.set_content(files_.at(request.path), "application/octet-stream");
        });
        running_.emplace(server_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(running_->port()) + "/"; }

    test::TempDir tmp;
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", tmp.dir() + "data"};
    test::ScopedEnv asan{"ASAN_OPTIONS", "detect_leaks=0"};
    std::map<std::string, std::string> files_;
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
};

TEST_F(FullDisk, EveryFileWithoutRoomIsGivenUpWithItsReasonAndNothingIsLeftCut) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting the small file system needs root (CI runs as root)";
    test::SmallDisk disk(tmp.path() / "small", kRoom);
    ASSERT_TRUE(disk.Mounted()) << "mount tmpfs: " << std::strerror(errno);
    const std::string dl = tmp.dir() + "small/dl/";
    tmp.Write("site.trc",
              "[config]\r\nDir=" + dl +
                  "\r\nLevel=1\r\nConnections=2\r\nTransferPause=0\r\nTryAgain=1\r\nShowDir=0\r\n");

    test::HeadlessChild child(TRAMEL_PROGRAM, {tmp.dir() + "site.trc", "/import", Url()},
                              tmp.dir() + "err.txt");
    ASSERT_TRUE(child.Started());
    const std::string err = [&] {
        const std::optional<int> status = child.Wait(60s);
        EXPECT_EQ(status, 1) << "some files were given up";
        return ReadWholeFile(tmp.dir() + "err.txt").value_or("");
    }();
    // The reasons go to the diagnostic log, or to the error stream when the full disk refuses the log too.
    const std::string reasons = ReadWholeFile(dl + "diagnostics.log").value_or("") + err;

    int saved = 0;
    for (const auto& [path, body] : files_) {
        std::optional<fs::path> copy;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dl))
            if (entry.path().filename() == path.substr(1)) copy = entry.path();
        // A file given up has the placeholder page naming its address in its place.
        const std::optional<std::string> held = copy ? ReadWholeFile(*copy) : std::nullopt;
        if (held == body) {
            ++saved;
            continue;
        }
        if (copy) {
            EXPECT_NE(held.value_or("").find("content=\"" + Url() + path.substr(1) + "\""), std::string::npos)
                << *copy << " is neither the whole file nor its placeholder";
        }
        bool told = false;
        ForEachLine(reasons, [&](std::string_view line) {
            told |= line.find(path) != std::string_view::npos &&
                    line.find("No space left on device") != std::string_view::npos;
        });
        EXPECT_TRUE(told) << path << " is missing without its reason:\n" << reasons;
    }
    EXPECT_LT(saved, kFiles);

    // Nothing half written under any name, and the program's own lists whole.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dl)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with(".tramel-spool")) << entry.path();
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << entry.path();
    }
    for (const std::string& list : {std::string(kTodoFileName), std::string(kFinishedListName),
                                    std::string("import.log"), std::string("cache/files.lst")}) {
        const std::string text = ReadWholeFile(dl + list).value_or("");
        EXPECT_TRUE(text.empty() || text.ends_with("\r\n")) << list << ":\n" << text;
    }
    const std::string log = ReadWholeFile(dl + "import.log").value_or("");
    ForEachLine(log, [&](std::string_view line) {
        if (!line.empty()) {
            EXPECT_EQ(ReadImportLogLine(line).url, Url()) << line;
        }
    });
}

}  // namespace
}  // namespace tramel
