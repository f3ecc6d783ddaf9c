// The single-file loader's cookies: a file loaded into an import's directory goes with that import's jar,
// any other with the cookies of the CookieFile setting, and a cookie is sent only where its own rules
// allow. The server sets its session cookie at its login page and serves its file only with it.
#include <gmock/gmock.h>

#include "SchedulerTestFixture.h"
#include "engine/NetLoader.h"
#include "platform/net/CookieJars.h"

namespace tramel::test {
namespace {

struct QuietLoadWindow : LoadWindow {
    void Open(const std::string&, const std::string&, std::function<void()>) override {}
    void SetStatus(const std::string&) override {}
    void SetProgress(int) override {}
    void Close() override {}
};

class NetLoaderCookiesTest : public SchedulerTest {
protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        server.Get("/login", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "session=abc; Path=/");
            res.set_content("welcome", "text/html");
        });
        server.Get("/skin.zip", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            cookieHeaders.push_back(req.get_header_value("Cookie"));
            if (req.get_header_value("Cookie") != "session=abc") {
                res.status = 403;
                return;
            }
            res.set_content("the skin", "application/zip");
        });
    }

    bool Load(const std::string& path, const std::filesystem::path& into) {
        return loader.loadFileFromNet(Url(path), "", "skin", into.string());
    }
    std::vector<std::string> CookieHeaders() {
        std::lock_guard lock(mutex);
        return cookieHeaders;
    }

    QuietLoadWindow window;
    CookieJars jars;
    NetLoader loader{*multi, config, window, prompter, 'e', FtpSettings{}, &jars};
    std::vector<std::string> cookieHeaders;
};

TEST_F(NetLoaderCookiesTest, AFileOfAnImportGoesWithTheCookiesItsServerSetBefore) {
    const std::filesystem::path import = tmp.path() / "site";
    std::filesystem::create_directories(import);
    jars.Open(import.string() + "/", std::make_shared<CookieJar>());
    ASSERT_TRUE(Load("/login", import / "login.htm"));
    EXPECT_TRUE(Load("/skin.zip", import / "skin.zip"));
    EXPECT_EQ(tmp.Read("site/skin.zip"), "the skin");
    // The import's cookies stay with the import: a file elsewhere goes without them.
    prompter.answers.push_back(mrOk);
    EXPECT_FALSE(Load("/skin.zip", tmp.path() / "skin.zip"));
    EXPECT_THAT(CookieHeaders(), testing::ElementsAre("session=abc", ""));
}

// A CookieFile holds for a file of no import; a cookie of another domain is never sent, and a cookie file
// that cannot be read leaves the load without cookies, its reason shown with the failure.
TEST_F(NetLoaderCookiesTest, AFileOfNoImportGoesWithTheCookieFilesCookiesForItsServer) {
    struct Case {
        const char* name;
        std::string cookieFile;  // its text; none when empty
        bool loaded;
        std::string sent;
        std::string shown;  // in the failure's message
    };
    for (const Case& c : {
             Case{"no cookie file", "", false, "", "( 403 Forbidden )"},
             Case{"the server's cookie", "127.0.0.1\tFALSE\t/\tFALSE\t0\tsession\tabc\n", true, "session=abc",
                  ""},
             Case{"another domain's cookie", "example.org\tFALSE\t/\tFALSE\t0\tsession\tabc\n", false, "",
                  "( 403 Forbidden )"},
             Case{"an unreadable cookie file", "missing", false, "", "cookie file"},
         }) {
        SCOPED_TRACE(c.name);
        cookieHeaders.clear();
        prompter.asked.clear();
        config.CookieFile.clear();
        if (c.cookieFile == "missing") {
            config.CookieFile = (tmp.path() / "no-cookies.txt").string();
        } else if (!c.cookieFile.empty()) {
            tmp.Write("cookies.txt", c.cookieFile);
            config.CookieFile = (tmp.path() / "cookies.txt").string();
        }
        if (!c.loaded) prompter.answers.push_back(mrOk);
        EXPECT_EQ(Load("/skin.zip", tmp.path() / "skin.zip"), c.loaded);
        EXPECT_THAT(CookieHeaders(), testing::ElementsAre(c.sent));
        if (c.loaded) {
            EXPECT_TRUE(prompter.asked.empty());
        } else {
            ASSERT_EQ(prompter.asked.size(), 1u);
            EXPECT_THAT(prompter.asked[0].text, testing::HasSubstr(c.shown));
        }
    }
}

}  // namespace
}  // namespace tramel::test
