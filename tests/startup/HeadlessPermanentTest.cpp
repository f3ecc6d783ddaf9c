// "/permanent" end to end: the active permanent links of a configuration fetched from a local server
// without windows, their date patterns filled, their report lines written, and the exit statuses.
#include <httplib.h>

#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/text/StrDiv.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"
#include "startup/CommandLine.h"
#include "startup/HeadlessImport.h"
#include "startup/Session.h"
#include "support/EventLoop.h"
#include "support/ScopedEnv.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// "/a.htm" and "/b.htm" answer with their names, "/secret.htm" only with the login joe, "a:b";
// "/slow.htm" takes three seconds.
class DailySite {
public:
    DailySite() {
        // The whole path has to match and `\w` stands for one character, so "/a.htm" is answered
        // here, while "/secret.htm" falls through to its own handler and "/missing/x.htm" finds
        // none and gets 404.
        server_.Get(R"(/(\w)\.htm)", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("<html>" + request.matches[1].str() + "</html>", "text/html");
        });
        server_.Get("/secret.htm", [](const httplib::Request& request, httplib::Response& response) {
            // "joe:a:b" in base64.
            if (request.get_header_value("Authorization") != "Basic am9lOmE6Yg==") {
                response.status = 401;
                response.set_header("WWW-Authenticate", "Basic realm=\"x\"");
                return;
            }
            response.set_content("<html>secret</html>", "text/html");
        });
        server_.Get("/slow.htm", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            response.set_content("<html>slow</html>", "text/html");
        });
        // Serving starts once every route is registered, so no request can meet a half-built
        // table.
        running_.emplace(server_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running_->port()) + "/" + path;
    }

private:
    httplib::Server server_;
    // Declared after `server_` and so destroyed first: the thread is gone before the server it
    // runs.
    std::optional<test::ServerThread> running_;
};

class HeadlessPermanent : public testing::Test {
protected:
    HeadlessPermanent() { test::EnsureApplication(); }

    // A configuration with the given permanent lines and activity letters.
    void Configure(const std::vector<std::string>& lines, const std::string& inactive, int connections = 2) {
        std::string trc = "[config]\r\nDir=" + Dl() + "\r\nConnections=" + std::to_string(connections) +
                          "\r\nTransferPause=0\r\nTryAgain=0\r\nCache=0\r\n"
                          "[LoadPermanent]\r\ninactive=" +
                          inactive + "\r\n";
        for (size_t i = 0; i < lines.size(); ++i) trc += std::to_string(i + 1) + "=" + lines[i] + "\r\n";
        tmp.Write("site.trc", trc);
    }

    int Run() {
        Session session(ParseCommandLine({tmp.dir() + "site.trc", "/permanent"}));
        // Emptied for each run, so that a check sees the messages of the latest one only.
        err.str("");
        return RunHeadlessImport(session, err);
    }

    std::string Dl() const { return tmp.dir() + "dl/"; }
    static std::string Today() { return ValidDirName(ShortDateText(std::time(nullptr))); }
    // A missing file reads as empty text, so an absent download shows up as a plain mismatch.
    std::string Read(const fs::path& file) const { return ReadWholeFile(file).value_or(""); }

    DailySite site;
    test::TempDir tmp;
    // Both directories are derived from `tmp`, which therefore has to be declared above them.
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", tmp.dir() + "data"};
    std::ostringstream err;
};

TEST_F(HeadlessPermanent, FetchesTheActiveLinksIntoTheirDatedPlacesAndEndsWithZero) {
    // The number after the directory decides about a dated directory: A has 0 and gets its date
    // from the pattern alone, B has 1 and lands in "news/", then today's directory, then "b.htm".
    Configure({site.Url("a.htm") + ";;Daily A;\"" + Dl() + "perm/<date>-<name>\";0;1;0;;0;0;",
               site.Url("b.htm") + ";;Daily B;\"" + Dl() + "news/\";1;1;0;;0;0;",
               site.Url("c.htm") + ";;Off;\"" + Dl() + "off/\";0;1;0;;0;0;"},
              "aai");
    ASSERT_EQ(Run(), kAllSaved) << err.str();
    EXPECT_EQ(Read(tmp.path() / "dl" / "perm" / (Today() + "-a.htm")), "<html>a</html>");
    // One date directory below the directory pattern, not two.
    EXPECT_EQ(Read(tmp.path() / "dl" / "news" / Today() / "b.htm"), "<html>b</html>");
    // An inactive link leaves no trace, not even its directory.
    EXPECT_FALSE(fs::exists(tmp.path() / "dl" / "off"));
    const std::string report = Read(tmp.path() / "dl" / "p-report.log");
    EXPECT_NE(report.find("\"perm/" + Today() + "-a.htm\";\"Daily A\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"news/" + Today() + "/b.htm\";\"Daily B\""), std::string::npos) << report;
    // The message shows the pattern as configured, with `<date>` and `<name>` still unfilled.
    EXPECT_NE(err.str().find("permanent link Daily A -> " + Dl() + "perm/<date>-<name>"), std::string::npos)
        << err.str();
}

TEST_F(HeadlessPermanent, ALoginStoredInTheClearIsSentToTheServer) {
    // The login reaches up to the bar and its password contains a colon. Cut at the second colon
    // it would be sent as "joe:a" and answered with 401.
    Configure({"joe:a:b|" + site.Url("secret.htm") + ";;Secret;\"" + Dl() + "s/\";0;1;0;;0;0;"}, "a");
    ASSERT_EQ(Run(), kAllSaved) << err.str();
    EXPECT_EQ(Read(tmp.path() / "dl" / "s" / "secret.htm"), "<html>secret</html>");
}

TEST_F(HeadlessPermanent, ALinkGivenUpEndsWithOne) {
    Configure({site.Url("a.htm") + ";;A;\"" + Dl() + "\";0;1;0;;0;0;",
               site.Url("missing/x.htm") + ";;Gone;\"" + Dl() + "\";0;1;0;;0;0;"},
              "aa");
    EXPECT_EQ(Run(), kSomeGivenUp) << err.str();
    // The link that failed does not keep the other one from being saved.
    EXPECT_TRUE(fs::exists(tmp.path() / "dl" / "a.htm"));
}

TEST_F(HeadlessPermanent, NothingActiveIsSaidAndEndsWithZero) {
    Configure({site.Url("a.htm") + ";;A;\"" + Dl() + "\";0;1;0;;0;0;"}, "i");
    EXPECT_EQ(Run(), kAllSaved) << err.str();
    // Having nothing to do counts as success, so the message is what tells this case from a
    // completed fetch.
    EXPECT_NE(err.str().find("no active permanent links"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(tmp.path() / "dl" / "a.htm"));
}

TEST_F(HeadlessPermanent, AnInterruptedRunKeepsTheLinkForTheNext) {
    Configure({site.Url("slow.htm") + ";;Slow;\"" + Dl() + "<date>-<name>\";0;1;0;;0;0;"}, "a");
    // Run blocks until the download is over, so the interrupt is armed beforehand and fires from
    // the event loop inside it. At 1000 ms the server is still holding back an answer that takes
    // 3000 ms.
    QTimer interrupt;
    interrupt.setSingleShot(true);
    interrupt.callOnTimeout([] { std::raise(SIGINT); });
    interrupt.start(1000);
    // The signal number is added to the status, so a script can tell which signal ended the run.
    EXPECT_EQ(Run(), kInterrupted + SIGINT) << err.str();
    const std::string todo = Read(tmp.path() / "dl" / "todo.lst");
    // The entry is kept with its name already filled in, so the file keeps the date of the
    // interrupted run even if it is completed on a later day.
    EXPECT_NE(todo.find(Dl() + Today() + "-slow.htm"), std::string::npos) << todo << err.str();
}

// The next start loads the interrupted link from todo.lst and does not queue it a second time: one file,
// no numbered copy, one report line.
TEST_F(HeadlessPermanent, TheLinkOfAnInterruptedRunIsFetchedOnceByTheNext) {
    // One connection: a second entry would start once the first is saved, and take the next free name.
    Configure({site.Url("slow.htm") + ";;Slow;\"" + Dl() + "<date>-<name>\";0;0;0;;0;0;"}, "a", 1);
    QTimer interrupt;
    interrupt.setSingleShot(true);
    interrupt.callOnTimeout([] { std::raise(SIGINT); });
    interrupt.start(1000);
    ASSERT_EQ(Run(), kInterrupted + SIGINT) << err.str();
    ASSERT_TRUE(fs::exists(tmp.path() / "dl" / "todo.lst"));

    EXPECT_EQ(Run(), kAllSaved) << err.str();
    std::vector<std::string> saved;
    for (const auto& file : fs::directory_iterator(tmp.path() / "dl"))
        if (file.path().filename().string().find("slow") != std::string::npos)
            saved.push_back(file.path().filename().string());
    EXPECT_EQ(saved, std::vector<std::string>{Today() + "-slow.htm"});
    const std::string report = Read(tmp.path() / "dl" / "p-report.log");
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_FALSE(fs::exists(tmp.path() / "dl" / "todo.lst"));
    EXPECT_NE(err.str().find("permanent link Slow"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tramel
