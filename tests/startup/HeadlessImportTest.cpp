// "/import URL" end to end: the start-up, the import and the downloads of a local site without windows,
// with the exit statuses a script sees, and an interrupted run that the next run completes.
#include "startup/HeadlessImport.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/TodoFile.h"
#include "engine/text/StrDiv.h"
#include "pages/import/ImportLog.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"
#include "startup/CommandLine.h"
#include "startup/Session.h"
#include "support/EventLoop.h"
#include "support/ScopedEnv.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 4;

// A start page linking kFiles files; "/missing.bin" is linked too when asked, and answers 404. While
// `slow` is set, every file takes three seconds.
class FileSite {
public:
    explicit FileSite(bool withMissing) {
        server_.Get("/", [withMissing](const httplib::Request&, httplib::Response& response) {
            std::string page = "<html><head><title>Files</title></head><body>\n";
            for (int i = 0; i < kFiles; ++i) page += "<a href=\"f" + std::to_string(i) + ".bin\">f</a>\n";
            if (withMissing) page += "<a href=\"missing.bin\">gone</a>\n";
            response.set_content(page + "</body></html>", "text/html");
        });
        server_.Get(R"(/f(\d)\.bin)", [this](const httplib::Request& request, httplib::Response& response) {
            if (slow) std::this_thread::sleep_for(std::chrono::seconds(3));
            response.set_content(std::string(20000, request.matches[1].str()[0]), "application/octet-stream");
        });
        running_.emplace(server_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(running_->port()) + "/"; }

    std::atomic<bool> slow = false;

private:
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
};

// A start page and one file, both answered only with the login user:kPassword (HTTP basic).
constexpr const char* kPassword = "Pw0rd-x7";
constexpr const char* kBasicLogin = "dXNlcjpQdzByZC14Nw==";  // base64 of "user:Pw0rd-x7"

class LoginSite {
public:
    LoginSite() {
        const auto guarded = [](const std::string& body) {
            return [body](const httplib::Request& request, httplib::Response& response) {
                if (request.get_header_value("Authorization") != std::string("Basic ") + kBasicLogin) {
                    response.status = 401;
                    response.set_header("WWW-Authenticate", "Basic realm=\"site\"");
                    return;
                }
                response.set_content(body, "text/html");
            };
        };
        server_.Get("/", guarded("<html><body><a href=\"f.bin\">f</a></body></html>"));
        server_.Get("/f.bin", guarded(std::string(5000, 'f')));
        running_.emplace(server_);
    }
    std::string Url(const std::string& login = "") const {
        return "http://" + login + "127.0.0.1:" + std::to_string(running_->port()) + "/";
    }

private:
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
};

class HeadlessImport : public testing::Test {
protected:
    HeadlessImport() {
        test::EnsureApplication();
        tmp.Write("site.trc", "[config]\r\nDir=" + tmp.dir() +
                                  "dl/\r\nLevel=1\r\nConnections=2\r\n"
                                  "TransferPause=0\r\nTryAgain=0\r\nShowDir=1\r\nCache=0\r\n");
    }

    int Run(const std::string& url) {
        Session session(ParseCommandLine({tmp.dir() + "site.trc", "/import", url}));
        err.str("");
        return RunHeadlessImport(session, err);
    }

    // The directory of the import of `url` today.
    fs::path ImportDir(const std::string& url) const {
        return tmp.path() / "dl" / ValidDirName(ShortDateText(std::time(nullptr))) / ValidDirName(url);
    }

    test::TempDir tmp;
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", tmp.dir() + "data"};
    std::ostringstream err;
};

TEST_F(HeadlessImport, ImportsLikeADroppedLinkAndEndsWithZero) {
    FileSite site(false);
    ASSERT_EQ(Run(site.Url()), kAllSaved) << err.str();
    const fs::path dir = ImportDir(site.Url());
    EXPECT_EQ(ReadWholeFile(dir / "document.htm").value_or("").substr(0, 6), "<html>");
    for (int i = 0; i < kFiles; ++i)
        EXPECT_EQ(fs::file_size(dir / "document.htm-links" / ("f" + std::to_string(i) + ".bin")), 20000u);
    EXPECT_NE(ReadWholeFile(dir / "Tramel.url").value_or("").find(site.Url()), std::string::npos);
    const std::string log = ReadWholeFile(tmp.path() / "dl" / "import.log").value_or("");
    EXPECT_EQ(ReadImportLogLine(log.substr(0, log.find('\r'))).url, site.Url());
    // The pending report line of the import is on disk, and the last progress line counts every file.
    EXPECT_TRUE(
        fs::exists(tmp.path() / "dl" / ValidDirName(ShortDateText(std::time(nullptr))) / "report.log"));
    EXPECT_NE(err.str().find("5/5 files  80.1KB"), std::string::npos) << err.str();
}

// Nobody is there to look at the report: it is written, never opened. "/report" asks for it whatever the
// configuration says, and for the page that opens it.
TEST_F(HeadlessImport, TheReportIsWrittenAtTheEndWhenShownOrAskedFor) {
    FileSite site(false);
    ASSERT_EQ(Run(site.Url()), kAllSaved) << err.str();  // "show report" is on by default
    const fs::path dl = tmp.path() / "dl";
    const std::string day = ValidDirName(ShortDateText(std::time(nullptr)));
    EXPECT_TRUE(fs::exists(dl / "all.htm"));
    EXPECT_NE(ReadWholeFile(dl / day / "report.htm").value_or("").find("/document.htm\">"),
              std::string::npos);

    fs::remove(dl / "all.htm");
    tmp.Write("site.trc", tmp.Read("site.trc") + "ShowReport=0\r\n");
    ASSERT_EQ(Run(site.Url()), kAllSaved) << err.str();
    EXPECT_FALSE(fs::exists(dl / "all.htm"));

    Session asked(ParseCommandLine({tmp.dir() + "site.trc", "/report", "/import", site.Url()}));
    err.str("");
    ASSERT_EQ(RunHeadlessImport(asked, err), kAllSaved) << err.str();
    EXPECT_TRUE(fs::exists(dl / "all.htm"));
    EXPECT_NE(err.str().find("Tramel: report " + (dl / "all.htm").string()), std::string::npos) << err.str();
}

TEST_F(HeadlessImport, AFileGivenUpEndsWithOne) {
    FileSite site(true);
    EXPECT_EQ(Run(site.Url()), kSomeGivenUp) << err.str();
    EXPECT_TRUE(fs::exists(ImportDir(site.Url()) / "document.htm-links" / "f0.bin"));
    // Why it was given up is kept for whoever runs the script.
    EXPECT_NE(ReadWholeFile(tmp.path() / "dl" / "diagnostics.log")
                  .value_or("")
                  .find("404 Not Found " + site.Url() + "missing.bin"),
              std::string::npos);
}

TEST_F(HeadlessImport, AnImportThatCannotStartEndsWithTwoAndSaysWhy) {
    FileSite site(false);
    tmp.Write("dl", "a file where the download directory belongs");
    EXPECT_EQ(Run(site.Url()), kCannotStart);
    EXPECT_NE(err.str().find("could not be created"), std::string::npos) << err.str();
}

// A typo or a scheme that is not fetched is a failure a script sees, with its reason, and makes nothing.
TEST_F(HeadlessImport, AnAddressThatCannotBeImportedEndsWithTwoAndMakesNoFolder) {
    const fs::path dl = tmp.path() / "dl";
    const std::pair<std::string, std::string> cases[] = {{"htp://x", "cannot be imported"},
                                                         {"mailto:a@b", "cannot be imported"},
                                                         {"http://", "names no server"},
                                                         {" ", "no address to import"}};
    for (const auto& [url, why] : cases) {
        EXPECT_EQ(Run(url), kCannotStart) << url;
        EXPECT_NE(err.str().find(why), std::string::npos) << url << ": " << err.str();
        EXPECT_FALSE(fs::exists(ImportDir(url).parent_path())) << url;
        EXPECT_FALSE(fs::exists(dl / "import.log")) << url;
    }
    EXPECT_NE(ReadWholeFile(dl / "diagnostics.log").value_or("").find("address not imported: The address"),
              std::string::npos);
}

// The login inside the address reaches the server, the page and its file arrive, and no file name or
// content in the download directory holds the password.
TEST_F(HeadlessImport, ALoginInTheAddressIsSentButWrittenNowhere) {
    LoginSite site;
    ASSERT_EQ(Run(site.Url(std::string("user:") + kPassword + "@")), kAllSaved) << err.str();
    const fs::path dir = ImportDir(site.Url());
    EXPECT_EQ(ReadWholeFile(dir / "document.htm-links" / "f.bin"), std::string(5000, 'f'));
    EXPECT_EQ(ReadWholeFile(dir / "Tramel.url").value_or("").find("user"), std::string::npos);
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tmp.path() / "dl")) {
        EXPECT_EQ(entry.path().string().find(kPassword), std::string::npos) << entry.path();
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(ReadWholeFile(entry.path()).value_or("").find(kPassword), std::string::npos)
            << entry.path();
    }
    EXPECT_GE(files, 6);  // the page, its file, Tramel.url, import.log, report.log and the report pages
    EXPECT_EQ(err.str().find(kPassword), std::string::npos) << err.str();
}

TEST_F(HeadlessImport, AnInterruptedRunIsCompletedByTheNext) {
    FileSite site(false);
    site.slow = true;
    QTimer interrupt;
    interrupt.setSingleShot(true);
    interrupt.callOnTimeout([] { std::raise(SIGINT); });
    interrupt.start(1000);  // the start page has arrived, two files are on their way
    EXPECT_EQ(Run(site.Url()), kInterrupted + SIGINT) << err.str();
    const std::string todo = ReadWholeFile(tmp.path() / "dl" / "todo.lst").value_or("");
    EXPECT_EQ(CountTodoLines(tmp.dir() + "dl/"), kFiles) << todo;
    // The page's table once, on its own line, and not on each of its files' lines.
    EXPECT_EQ(std::count(todo.begin(), todo.end(), '\n'), kFiles + 1) << todo;

    // The next run loads todo.lst without asking, imports the address again into the same directory
    // (the question about the earlier download answers yes) and ends with everything saved.
    site.slow = false;
    EXPECT_EQ(Run(site.Url()), kAllSaved) << err.str();
    for (int i = 0; i < kFiles; ++i)
        EXPECT_EQ(
            fs::file_size(ImportDir(site.Url()) / "document.htm-links" / ("f" + std::to_string(i) + ".bin")),
            20000u);
    EXPECT_FALSE(fs::exists(tmp.path() / "dl" / "todo.lst"));
}

}  // namespace
}  // namespace tramel
