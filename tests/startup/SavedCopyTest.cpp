// A headless import of a small site whose page names its files in every place a real site does
// (stylesheets with url() and @import, icons, scripts, srcset, style attributes and blocks): the copy
// holds each of them where the saved page and the saved stylesheets lead, and nothing is fetched from
// another server.
#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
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

// Serves a fixed set of files and records each path asked for, including those it answers with
// 404, so that a test can also show what was not fetched.
class FilesSite {
public:
    FilesSite() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The lock guards asked_ alone, which several connections may write at once.
                // files_ needs none: it is filled in the constructor, before anyone is given the
                // address, and only read after that.
                std::lock_guard lock(mutex_);
                asked_.insert(request.path);
            }
            const auto file = files_.find(request.path);
            if (file == files_.end()) {
                response.status = 404;
                return;
            }
            response.set_content(file->second, request.path.ends_with(".css") ? "text/css" : "text/html");
        });
        running_.emplace(server_);
        // The same server under another host name. The import must take it for a foreign one, yet
        // a request to it would still arrive here and be recorded.
        const std::string other = "http://localhost:" + std::to_string(running_->port()) + "/other.html";
        // Filled after the start, because the page contains the port.
        files_ = {
            {"/",
             "<html><head><title>Files</title><link rel=\"stylesheet\" href=\"css/main.css\">"
             "<link rel=\"icon\" href=\"fav.ico\"><link rel=\"next\" href=\"p2.html\">"
             "<script src=\"js/app.js\"></script><style>p{background:url(img/p.png)}</style></head><body>"
             "<img src=\"a.png\" srcset=\"a.png 1x, a2.png 2x\"><div style=\"background:url('bg.png')\">"
             "<a href=\" " +
                 other + "\">other</a></body></html>"},
            {"/css/main.css", "@import 'more.css'; body{background:url(../img/b.png)}"},
            {"/css/more.css", "a{background:url(dot.png)}"},
            {"/fav.ico", "icon"},
            {"/js/app.js", "document.title = 'ran';"},
            {"/img/p.png", "p"},
            {"/img/b.png", "b"},
            {"/css/dot.png", "d"},
            {"/a.png", "a"},
            {"/a2.png", "a2"},
            {"/bg.png", "bg"},
            {"/other.html", "<html>other</html>"},
        };
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(running_->port()) + "/"; }
    // Returns a copy made under the lock, so the caller can look through it while the server goes
    // on.
    std::set<std::string> Asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    // running_ is declared last and so destroyed first: the server stops before the data its
    // handler uses is gone.
    std::map<std::string, std::string> files_;
    std::mutex mutex_;
    std::set<std::string> asked_;
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
};

class SavedCopy : public testing::Test {
protected:
    SavedCopy() {
        test::EnsureApplication();
        // SameServer=1 is the setting that the check on "/other.html" relies on.
        tmp.Write("site.trc", "[config]\r\nDir=" + tmp.dir() +
                                  "dl/\r\nLevel=1\r\nConnections=2\r\nSameServer=1\r\n"
                                  "TransferPause=0\r\nTryAgain=0\r\nCache=0\r\nZeroLevelHTMLs=0\r\n");
    }

    // The Session ends with this call, so the tests look at what is left on disk. Anything the
    // import reports is gathered in err for the failure messages.
    int Run(const std::string& url) {
        Session session(ParseCommandLine({tmp.dir() + "site.trc", "/import", url}));
        return RunHeadlessImport(session, err);
    }
    // The copy lies in a folder for the day and, inside it, one for the address. Both names pass
    // through ValidDirName, since an address has characters such as "/" that a folder name cannot
    // hold.
    fs::path ImportDir(const std::string& url) const {
        return tmp.path() / "dl" / ValidDirName(ShortDateText(std::time(nullptr))) / ValidDirName(url);
    }

    // Must stay ahead of the two variables below, which are built from its path.
    test::TempDir tmp;
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", tmp.dir() + "data"};
    std::ostringstream err;
};

TEST_F(SavedCopy, EveryFileThePageShowsIsSavedWhereItsLinkLeads) {
    FilesSite site;
    // Ends the test on failure, since all that follows reads the saved files.
    ASSERT_EQ(Run(site.Url()), kAllSaved) << err.str();
    const fs::path dir = ImportDir(site.Url());
    // A missing page becomes an empty string, so the searches below fail with a message instead of
    // the test throwing.
    const std::string page = ReadWholeFile(dir / "document.htm").value_or("");
    // Files from different folders of the site, such as "css/main.css" and "js/app.js", end up
    // side by side in "document.htm-img". A url() without quotes gets double ones, while the style
    // attribute keeps its single ones, because double quotes would end the attribute.
    for (const char* written : {"href=\"document.htm-img/main.css\"", "href=\"document.htm-img/fav.ico\"",
                                "src=\"document.htm-img/app.js\"", "url(\"document.htm-img/p.png\")",
                                "srcset=\"document.htm-img/a.png 1x, document.htm-img/a2.png 2x\"",
                                "url('document.htm-img/bg.png')"})
        EXPECT_NE(page.find(written), std::string::npos) << written << "\n" << page;
    // The next page is no file the page shows: its link leads online.
    EXPECT_NE(page.find("href=\"" + site.Url() + "p2.html\""), std::string::npos) << page;
    // A stylesheet's links are relative to the stylesheet, so its files go into a folder beside
    // it, named after it: "../img/b.png" becomes "main.css-img/b.png".
    EXPECT_EQ(ReadWholeFile(dir / "document.htm-img/main.css"),
              "@import \"main.css-img/more.css\"; body{background:url(\"main.css-img/b.png\")}");
    // The same rule one level deeper, for the stylesheet that was reached through @import.
    EXPECT_EQ(ReadWholeFile(dir / "document.htm-img/main.css-img/more.css"),
              "a{background:url(\"more.css-img/dot.png\")}");
    // The site has this content only at "/css/dot.png", so the name was resolved against the
    // address of more.css and not against that of the page.
    EXPECT_EQ(ReadWholeFile(dir / "document.htm-img/main.css-img/more.css-img/dot.png"), "d");
    for (const char* saved :
         {"fav.ico", "app.js", "p.png", "a.png", "a2.png", "bg.png", "main.css-img/b.png"})
        EXPECT_TRUE(fs::exists(dir / "document.htm-img" / saved)) << saved;
    // A blank before the address does not make another server's page this server's.
    EXPECT_EQ(site.Asked().count("/other.html"), 0u);
}

}  // namespace
}  // namespace tramel
