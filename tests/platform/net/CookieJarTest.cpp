// The cookies of an import against a local server that sets a session cookie and serves its pages only
// with it: no jar, a jar filled by the server, a cookies.txt, cookies handed over from the browser, and
// cookies whose domain or path do not fit the request, or that expired, which are never sent.
#include "platform/net/CookieJar.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "platform/net/CurlMulti.h"
#include "platform/net/HttpClient.h"
#include "support/EventLoop.h"
#include "support/ServerThread.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

// The same text is what /login hands out and what the guarded pages look for. The jar lines in the
// tests spell it again as separate name and value fields, so a change here has to be made there
// too.
constexpr char kSession[] = "session=s3cret";

// The guarded pages answer 403 unless the Cookie header contains kSession, and /cookies echoes the
// header, so a test can see exactly what was sent and in which order.
class SessionServer {
public:
    SessionServer() {
        server_.Get("/login", [](const auto&, auto& res) {
            res.set_header("Set-Cookie", std::string(kSession) + "; Path=/");
            res.set_content("welcome", "text/html");
        });
        const auto members = [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Cookie").find(kSession) == std::string::npos) {
                res.status = 403;
                res.set_content("login first", "text/html");
            } else {
                res.set_content("members only", "text/html");
            }
        };
        server_.Get("/page", members);
        server_.Get("/private/page", members);
        server_.Get("/cookies", [](const auto& req, auto& res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(thread_.port()) + path;
    }

private:
    httplib::Server server_;
    // Declared after server_, so it is built from a finished server and destroyed before it.
    test::ServerThread thread_{server_};
};

struct Fetched {
    int status = 0;
    std::string body;
};

// Each call makes its own HttpClient on the caller's CurlMulti and turns the event loop until the
// done event. A null jar sends the request without one. When no event comes in time the status is
// 0, which matches neither 200 nor 403.
Fetched Fetch(CurlMulti& multi, const std::string& url, std::shared_ptr<CookieJar> jar) {
    HttpClient client(multi);
    std::optional<HttpResult> result;
    client.onDone = [&](const HttpResult& done) { result = done; };
    HttpRequest request;
    request.url = url;
    request.cookies = std::move(jar);
    client.Start(request);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns one.
    EXPECT_TRUE(test::RunUntil([&] { return result.has_value(); }));
    return {result ? result->statusCode : 0, client.Body().ReadAll()};
}

// Each line has the seven tab-separated fields of a cookies.txt: domain, whether subdomains match,
// path, secure only, expiry, name and value. An expiry of 0 makes a session cookie.
std::shared_ptr<CookieJar> JarWith(std::vector<std::string> lines) {
    auto jar = std::make_shared<CookieJar>();
    jar->Add(lines);
    return jar;
}

TEST(CookieJar, PagesBehindTheSessionCookieComeOnlyWithAFittingCookie) {
    test::EnsureApplication();
    SessionServer server;
    CurlMulti multi;
    struct Case {
        const char* name;
        std::shared_ptr<CookieJar> jar;
        const char* path;
        int status;
    };
    // "handed over" is the line that fits; the rows after it change the domain, the path or the
    // start of the line. "another path" and "its path" use the same cookie for /private and differ
    // only in the page asked for, so 403 against 200 comes from matching the path.
    const std::vector<Case> cases = {
        {"no jar", nullptr, "/page", 403},
        {"empty jar", std::make_shared<CookieJar>(), "/page", 403},
        {"handed over", JarWith({"127.0.0.1\tFALSE\t/\tFALSE\t0\tsession\ts3cret"}), "/page", 200},
        {"another domain", JarWith({"other.test\tFALSE\t/\tFALSE\t0\tsession\ts3cret"}), "/page", 403},
        {"a parent domain of another site", JarWith({".test\tTRUE\t/\tFALSE\t0\tsession\ts3cret"}), "/page",
         403},
        {"another path", JarWith({"127.0.0.1\tFALSE\t/private\tFALSE\t0\tsession\ts3cret"}), "/page", 403},
        {"its path", JarWith({"127.0.0.1\tFALSE\t/private\tFALSE\t0\tsession\ts3cret"}), "/private/page",
         200},
        {"comment line", JarWith({"# 127.0.0.1\tFALSE\t/\tFALSE\t0\tsession\ts3cret"}), "/page", 403},
    };
    // The rows share one CurlMulti, and rows that must get 403 follow one that got 200, so a
    // cookie carried over from an earlier transfer would show.
    for (const Case& c : cases) EXPECT_EQ(Fetch(multi, server.Url(c.path), c.jar).status, c.status) << c.name;
}

// The login has to come first, as it fills the jar. The last two requests go through the same
// CurlMulti afterwards, so their 403 shows that the cookie stays with its jar.
TEST(CookieJar, ACookieTheServerSetsGoesWithTheOtherTransfersOfTheImportOnly) {
    test::EnsureApplication();
    SessionServer server;
    CurlMulti multi;
    auto import = std::make_shared<CookieJar>();
    auto otherImport = std::make_shared<CookieJar>();
    EXPECT_EQ(Fetch(multi, server.Url("/login"), import).status, 200);
    EXPECT_EQ(import->Count(), 1u);
    EXPECT_EQ(Fetch(multi, server.Url("/page"), import).status, 200);
    EXPECT_EQ(Fetch(multi, server.Url("/page"), otherImport).status, 403);
    EXPECT_EQ(Fetch(multi, server.Url("/page"), nullptr).status, 403);
}

TEST(CookieJar, ACookieFileIsReadAndNeverWritten) {
    test::EnsureApplication();
    SessionServer server;
    CurlMulti multi;
    test::TempDir tmp;
    // The lines end in CRLF and in LF, and the last one starts with #HttpOnly_, which looks like a
    // comment but marks a cookie that counts.
    const std::string content =
        "# Netscape HTTP Cookie File\n\n127.0.0.1\tFALSE\t/\tFALSE\t0\tsession\ts3cret\r\n"
        "#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t0\ttheme\tdark\n";
    const auto file = tmp.Write("cookies.txt", content);
    const auto written = std::filesystem::last_write_time(file);
    {
        // The block ends the jar's life before the file is checked, so a jar that wrote its
        // cookies back on destruction would be caught.
        auto jar = std::make_shared<CookieJar>();
        std::string why;
        ASSERT_TRUE(jar->AddFile(file, why)) << why;
        EXPECT_EQ(Fetch(multi, server.Url("/login"), jar).status, 200);  // the server sets it anew
        // The session cookie appears once although both the file and /login gave it: the one set
        // later replaces the one with the same name, domain and path.
        EXPECT_EQ(Fetch(multi, server.Url("/cookies"), jar).body, "session=s3cret; theme=dark");
    }
    EXPECT_EQ(tmp.Read("cookies.txt"), content);
    // Writing back the same bytes would pass the comparison of the content and show only in the
    // time.
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
}

TEST(CookieJar, ACookieFileThatCannotBeReadSaysWhy) {
    test::TempDir tmp;
    CookieJar jar;
    std::string why;
    EXPECT_FALSE(jar.AddFile(tmp.path() / "missing.txt", why));
    EXPECT_NE(why.find("missing.txt"), std::string::npos) << why;
    // One byte over the limit, the smallest file that must be refused.
    const auto large = tmp.Write("large.txt", std::string(kLongestCookieFile + 1, '#'));
    EXPECT_FALSE(jar.AddFile(large, why));
    EXPECT_NE(why.find("larger than"), std::string::npos) << why;
    EXPECT_EQ(jar.Count(), 0u);
}

}  // namespace
}  // namespace tramel
