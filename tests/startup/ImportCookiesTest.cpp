// Sites behind a login, imported without windows: every import keeps the cookies its server sets for the
// import's other transfers, starts with the cookies of the setting "CookieFile", and never sends a cookie
// whose domain does not fit.
#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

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

constexpr char kSession[] = "session=s3cret";
constexpr char kMembersFile[] = "only for members";

// "/consent" sets the session cookie (as a consent page does) and links the members' file; "/inside"
// links it without setting anything. The members' file answers only with the session cookie.
class ClubSite {
public:
    ClubSite() {
        const std::string page = "<html><body><a href=\"members.bin\">m</a></body></html>";
        server_.Get("/consent", [page](const httplib::Request&, httplib::Response& response) {
            response.set_header("Set-Cookie", std::string(kSession) + "; Path=/");
            response.set_content(page, "text/html");
        });
        server_.Get("/inside", [page](const httplib::Request&, httplib::Response& response) {
            response.set_content(page, "text/html");
        });
        server_.Get("/members.bin", [](const httplib::Request& request, httplib::Response& response) {
            if (request.get_header_value("Cookie").find(kSession) == std::string::npos) {
                response.status = 403;
                return;
            }
            response.set_content(kMembersFile, "application/octet-stream");
        });
        running_.emplace(server_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running_->port()) + path;
    }

private:
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
};

class ImportCookies : public testing::Test {
protected:
    ImportCookies() { test::EnsureApplication(); }

    // Imports the page `name` of `site` with the cookie file `cookieFile` (none when empty); what was saved
    // where its link to the members' file leads.
    std::optional<std::string> Import(const ClubSite& site, const std::string& name,
                                      const std::string& cookieFile) {
        const std::string url = site.Url("/" + name);
        tmp.Write("site.trc", "[config]\r\nDir=" + tmp.dir() +
                                  "dl/\r\nLevel=1\r\nConnections=1\r\nTransferPause=0\r\nTryAgain=0\r\n"
                                  "ShowDir=0\r\nCache=0\r\nCookieFile=" +
                                  cookieFile + "\r\n");
        Session session(ParseCommandLine({tmp.dir() + "site.trc", "/import", url}));
        std::ostringstream err;
        RunHeadlessImport(session, err);
        const fs::path dir =
            tmp.path() / "dl" / ValidDirName(ShortDateText(std::time(nullptr))) / ValidDirName(url);
        std::optional<std::string> members = ReadWholeFile(dir / (name + "-links") / "members.bin");
        fs::remove_all(tmp.path() / "dl");
        return members;
    }

    test::TempDir tmp;
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", tmp.dir() + "data"};
};

TEST_F(ImportCookies, TheMembersFileComesOnlyWithAFittingSessionCookie) {
    ClubSite site;
    const std::string cookies =
        tmp.Write("cookies.txt", "127.0.0.1\tFALSE\t/\tFALSE\t0\tsession\ts3cret\n").string();
    const std::string elsewhere =
        tmp.Write("elsewhere.txt", "other.test\tFALSE\t/\tFALSE\t0\tsession\ts3cret\n").string();
    struct Case {
        const char* name;
        const char* page;
        std::string cookieFile;
        bool members;
    };
    const std::vector<Case> cases = {
        {"no cookie at all", "inside", "", false},
        {"the cookie the site set for the import", "consent", "", true},
        {"a cookies.txt", "inside", cookies, true},
        {"a cookie for another domain", "inside", elsewhere, false},
        {"a cookies.txt that is not there", "inside", tmp.dir() + "missing.txt", false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> members = Import(site, c.page, c.cookieFile);
        // Refused, the link is given up and a placeholder page stands in for the file.
        EXPECT_EQ(members == kMembersFile, c.members) << c.name;
    }
    EXPECT_EQ(tmp.Read("cookies.txt"), "127.0.0.1\tFALSE\t/\tFALSE\t0\tsession\ts3cret\n");
}

}  // namespace
}  // namespace tramel
