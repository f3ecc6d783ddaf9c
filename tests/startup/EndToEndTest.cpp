// A local site of three levels below its start page, downloaded through the engine from one start
// entry at each level: the saved tree, the rewritten pages, the placeholders and the requests the
// server saw.
#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>

#include "engine/LinkEntry.h"
#include "engine/text/StrDiv.h"
#include "platform/FileSys.h"
#include "startup/EngineOnTempDir.h"
#include "support/ServerThread.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

const fs::path kSite = fs::path(TRAMEL_STARTUP_FIXTURES) / "site";

// Serves the fixture site, and any pages a test adds, and counts the requests per path.
class SiteServer {
public:
    SiteServer() {
        // "/dir" redirects to "/dir/", which serves the site again below it.
        server_.Get("/dir", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mutex_);
                ++hits_[request.path];
            }
            response.set_redirect("/dir/", 301);
        });
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::optional<std::string> body;
            {
                std::lock_guard lock(mutex_);
                ++hits_[request.path];
                if (const auto page = added_.find(request.path); page != added_.end()) body = page->second;
            }
            if (!body) body = ReadWholeFile(kSite / FixtureName(request.path));
            if (!body) {
                response.status = 404;
                return;
            }
            const bool html = request.path.ends_with(".html");
            response.set_content(*body, html ? "text/html" : "application/octet-stream");
        });
        running_.emplace(server_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running_->port()) + path;
    }
    // Serves `body` at `path` from now on.
    void Add(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        added_[path] = std::move(body);
    }
    std::map<std::string, int> Hits() {
        std::lock_guard lock(mutex_);
        return hits_;
    }

private:
    // The fixture file a plain name ("/a.html") asks for; nothing for any other path.
    static std::string FixtureName(const std::string& path) {
        if (path == "/dir/") return "index.html";
        static const std::regex kPlainName(R"((?:/dir)?/([a-z]+\.[a-z]+))");
        std::smatch match;
        return std::regex_match(path, match, kPlainName) ? match[1].str() : "missing";
    }

    httplib::Server server_;
    std::mutex mutex_;
    std::map<std::string, std::string> added_;
    std::map<std::string, int> hits_;
    std::optional<test::ServerThread> running_;  // last: stops serving before the counts go
};

// One download directory and the engine the composition root builds over it.
class Download : public test::EngineOnTempDir {
public:
    explicit Download(SiteServer& server) : server_(server) {
        session.config.Cache = false;
        session.config.ZeroLevelHTMLs = true;
        session.config.LoadThumbs = true;
    }

    // Queues the start entry of the site with `level` and runs the engine until the run has ended.
    bool Run(int level, const std::string& start = "/index.html") {
        Engine().Queue(ParseLinkEntry("\"" + server_.Url(start) + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;" +
                                      std::to_string(level) + ";1"));
        return RunToEnd();
    }

    // Every file saved below the import directory, relative to it.
    std::set<std::string> SavedTree() const {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(tmp.path() / "site"))
            if (entry.is_regular_file())
                files.insert(entry.path().lexically_relative(tmp.path() / "site").string());
        return files;
    }
    std::string Saved(const std::string& path) const { return tmp.Read("site/" + path); }

private:
    SiteServer& server_;
};

struct LevelCase {
    int level;
    std::map<std::string, int> hits;
    std::set<std::string> tree;
    std::set<std::string> placeholders;
    std::string status;  // finished against total: placeholders count as finished entries
};

const std::vector<LevelCase> kCases = {
    {0,
     {{"/index.html", 1}, {"/logo.gif", 1}},
     {"index.html", "index.html-img/logo.gif", "index.html-links/a.html", "index.html-links/b.html",
      "index.html-links/Tramel.lst"},
     {"index.html-links/a.html", "index.html-links/b.html"},
     "4/4"},
    {1,
     {{"/index.html", 1}, {"/logo.gif", 1}, {"/a.html", 1}, {"/b.html", 1}},
     {"index.html", "index.html-img/logo.gif", "index.html-links/a.html", "index.html-links/b.html",
      "index.html-links/a.html-links/c.html", "index.html-links/a.html-links/Tramel.lst",
      "index.html-links/b.html-links/d.html", "index.html-links/b.html-links/Tramel.lst"},
     {"index.html-links/a.html-links/c.html", "index.html-links/b.html-links/d.html"},
     "6/6"},
    {2,
     {{"/index.html", 1},
      {"/logo.gif", 1},
      {"/a.html", 1},
      {"/b.html", 1},
      {"/c.html", 1},
      {"/d.html", 1},
      {"/pic.jpg", 1}},
     {"index.html", "index.html-img/logo.gif", "index.html-links/a.html", "index.html-links/b.html",
      "index.html-links/a.html-links/c.html", "index.html-links/a.html-links/c.html-img/pic.jpg",
      "index.html-links/a.html-links/c.html-links/d.html",
      "index.html-links/a.html-links/c.html-links/Tramel.lst", "index.html-links/b.html-links/d.html"},
     {"index.html-links/a.html-links/c.html-links/d.html"},
     "8/8"},
    // d.html is reached through a and c and through b: two lines of ancestors, one request in each.
    {3,
     {{"/index.html", 1},
      {"/logo.gif", 1},
      {"/a.html", 1},
      {"/b.html", 1},
      {"/c.html", 1},
      {"/d.html", 2},
      {"/pic.jpg", 1}},
     {"index.html", "index.html-img/logo.gif", "index.html-links/a.html", "index.html-links/b.html",
      "index.html-links/a.html-links/c.html", "index.html-links/a.html-links/c.html-img/pic.jpg",
      "index.html-links/a.html-links/c.html-links/d.html", "index.html-links/b.html-links/d.html"},
     {},
     "8/8"},
};

// The saved pages, derived by hand: links saved by an ancestor lead to that copy ("../"), links of
// the last level to placeholders or to the ancestors' copies.
const std::map<std::string, std::string> kPages = {
    {"index.html",
     "<html><head><title>Start</title></head><body>\n<img src=\"index.html-img/logo.gif\">\n"
     "<a href=\"index.html-links/a.html\">A</a>\n<a "
     "href=\"index.html-links/b.html\">B</a>\n</body></html>\n"},
    {"index.html-links/a.html",
     "<html><body><img src=\"../index.html-img/logo.gif\">\n<a href=\"../index.html\">home</a> "
     "<a href=\"../index.html-links/b.html\">B</a> <a href=\"a.html-links/c.html\">C</a>\n</body></html>\n"},
    {"index.html-links/b.html",
     "<html><body><a href=\"../index.html-links/a.html\">A</a> <a href=\"b.html-links/d.html\">D</a>"
     "</body></html>\n"},
    {"index.html-links/a.html-links/c.html",
     "<html><body><a href=\"c.html-links/d.html\">D</a> <img src=\"c.html-img/pic.jpg\"></body></html>\n"},
    {"index.html-links/a.html-links/c.html-links/d.html",
     "<html><body><a href=\"../../../index.html\">home</a> the end</body></html>\n"},
    {"index.html-links/b.html-links/d.html",
     "<html><body><a href=\"../../index.html\">home</a> the end</body></html>\n"},
};

TEST(EndToEnd, SiteOfThreeLevelsAtEveryStartLevel) {
    SiteServer server;
    for (const LevelCase& c : kCases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::map<std::string, int> before = server.Hits();
        Download download(server);
        // The layout of the link rules alone, each page reusing only its ancestors' copies (LoadOnceTest
        // has the import that fetches every address once).
        download.session.config.LoadOnce = false;
        ASSERT_TRUE(download.Run(c.level));

        std::map<std::string, int> hits = server.Hits();
        for (auto& [path, count] : hits) count -= before.count(path) ? before.at(path) : 0;
        std::erase_if(hits, [](const auto& hit) { return hit.second == 0; });
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(download.SavedTree(), c.tree);
        EXPECT_EQ(download.view.status, c.status);
        EXPECT_TRUE(download.session.lists.liste.empty());

        for (const std::string& file : c.tree) {
            const std::string name = fs::path(file).filename().string();
            const std::string saved = download.Saved(file);
            if (name == "Tramel.lst") continue;
            if (c.placeholders.count(file))
                EXPECT_NE(saved.find("<META name=\"TramelURL\" content=\"" + server.Url("/" + name) + "\">"),
                          std::string::npos)
                    << file;
            else if (kPages.count(file))
                EXPECT_EQ(saved, kPages.at(file)) << file;
            else
                EXPECT_EQ(saved, ReadWholeFile(kSite / name).value_or("?")) << file;
        }
    }
}

// Links crafted to slip past the filters: each is followed only as far as the settings allow, and
// whatever is saved lands under the name the filter saw.
TEST(EndToEnd, HostileLinksStayWithinTheFilters) {
    const std::string gif = ReadWholeFile(kSite / "logo.gif").value_or("?");
    struct Case {
        const char* name;
        std::string page;
        std::string patterns;
        bool sameServer;
        std::map<std::string, int> hits;
        std::set<std::string> tree;
        std::string picture;  // where the picture is saved, if anywhere
    } cases[] = {
        // "%00" decodes to a NUL, which once cut the saved name to "evil.html" past a "*.gif" filter.
        {"a NUL in a name",
         "<a href=\"evil.html%00.gif\">E</a> <a href=\"b.html\">B</a>",
         "*.gif",
         false,
         {{"/start.html", 1}, {std::string("/evil.html\0.gif", 15), 1}},
         {"start.html", "start.html-links/evil.html-.gif", "start.html-links/b.html",
          "start.html-links/Tramel.lst"},
         "start.html-links/evil.html-.gif"},
        // "//host/x" names another server as plainly as "http://host/x" does.
        {"a scheme-relative link to another server",
         "<a href=\"//localhost:[[port]]/other.html\">O</a> <a href=\"//127.0.0.1:[[port]]/leaf.html\">L</a>",
         "",
         true,
         {{"/start.html", 1}, {"/leaf.html", 1}},
         {"start.html", "start.html-links/leaf.html", "start.html-links/other.html",
          "start.html-links/Tramel.lst"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SiteServer server;
        const std::string port = server.Url("").substr(std::string("http://127.0.0.1:").size());
        server.Add("/start.html", ReplaceAll(c.page, "[[port]]", port));
        server.Add(std::string("/evil.html\0.gif", 15), gif);
        server.Add("/leaf.html", "<html><body>leaf</body></html>");
        Download download(server);
        download.session.config.SelectedPatterns = c.patterns;
        download.session.config.SameServer = c.sameServer;
        ASSERT_TRUE(download.Run(1, "/start.html"));
        EXPECT_EQ(server.Hits(), c.hits);
        EXPECT_EQ(download.SavedTree(), c.tree);
        if (!c.picture.empty()) {
            EXPECT_EQ(download.Saved(c.picture), gif);
        }
    }
}

// A page that arrived after a redirect is the page of the address it came from: "/dir" redirected to
// "/dir/" has its relative links below "/dir/".
TEST(EndToEnd, ARedirectedPageResolvesItsLinksAgainstItsFinalAddress) {
    SiteServer server;
    Download download(server);
    ASSERT_TRUE(download.Run(1, "/dir"));
    EXPECT_EQ(server.Hits(),
              (std::map<std::string, int>{
                  {"/dir", 1}, {"/dir/", 1}, {"/dir/logo.gif", 1}, {"/dir/a.html", 1}, {"/dir/b.html", 1}}));
    EXPECT_NE(download.Saved("document.htm").find("<a href=\"document.htm-links/a.html\">A</a>"),
              std::string::npos);
    EXPECT_EQ(download.Saved("document.htm-links/a.html").substr(0, 12), "<html><body>");
}

}  // namespace
}  // namespace tramel
