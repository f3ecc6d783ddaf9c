// A headless import of two sibling pages that show the same picture and lead to the same page, the
// server holding one sibling back until the other was read: whichever arrives first, each address is
// asked for once and both saved siblings lead to the one copy. With "load each address once" off,
// every sibling fetches its own copy.
#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/LinkEntry.h"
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

// Serves "/" leading to a.html and b.html; the sibling `held` is answered only once the other one's
// own picture was asked for, that is once the other sibling arrived and was read.
class SiblingsSite {
public:
    explicit SiblingsSite(const std::string& held) : held_("/" + held + ".html") {
        const std::string other = held == "a" ? "b" : "a";
        release_ = "/" + other + "-only.gif";
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            ++asked_[request.path];
            released_.notify_all();
            // Bounded, so that a fault never hangs the test: the order is then seen in the results.
            if (request.path == held_)
                released_.wait_for(lock, std::chrono::seconds(10),
                                   [this] { return asked_.contains(release_); });
            const auto file = files_.find(request.path);
            if (file == files_.end()) {
                response.status = 404;
                return;
            }
            response.set_content(file->second, request.path.ends_with(".gif") ? "image/gif" : "text/html");
        });
        running_.emplace(server_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(running_->port()) + "/"; }
    int Asked(const std::string& path) {
        std::lock_guard lock(mutex_);
        return asked_[path];
    }

private:
    std::map<std::string, std::string> files_{
        {"/", "<html><img src=\"logo.gif\"><a href=\"a.html\">a</a><a href=\"b.html\">b</a></html>"},
        {"/logo.gif", "GIF89a logo"},
        {"/a.html",
         "<html><a href=\"shared.html\">s</a><img src=\"pic.gif\"><img src=\"a-only.gif\"></html>"},
        {"/b.html",
         "<html><a href=\"shared.html\">s</a><img src=\"pic.gif\"><img src=\"b-only.gif\"></html>"},
        {"/shared.html", "<html>shared</html>"},
        {"/pic.gif", "GIF89a pic"},
        {"/a-only.gif", "GIF89a a"},
        {"/b-only.gif", "GIF89a b"},
    };
    std::string held_, release_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, int> asked_;
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
};

class LoadOnce : public testing::Test {
protected:
    LoadOnce() { test::EnsureApplication(); }

    int Run(const std::string& url, bool loadOnce) {
        tmp.Write("site.trc", "[config]\r\nDir=" + tmp.dir() +
                                  "dl/\r\nLevel=2\r\nConnections=2\r\nTransferPause=0\r\nTryAgain=0\r\n"
                                  "Cache=0\r\nZeroLevelHTMLs=0\r\nLoadOnce=" +
                                  (loadOnce ? "1" : "0") + "\r\n");
        Session session(ParseCommandLine({tmp.dir() + "site.trc", "/import", url}));
        return RunHeadlessImport(session, err);
    }
    fs::path ImportDir(const std::string& url) const {
        return tmp.path() / "dl" / ValidDirName(ShortDateText(std::time(nullptr))) / ValidDirName(url);
    }
    std::string Sibling(const std::string& url, const std::string& name) const {
        return ReadWholeFile(ImportDir(url) / "document.htm-links" / (name + ".html")).value_or("");
    }

    test::TempDir tmp;
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", tmp.dir() + "data"};
    std::ostringstream err;
};

TEST_F(LoadOnce, EachAddressIsFetchedOnceWhicheverSiblingArrivesFirst) {
    for (const std::string first : {"a", "b"}) {
        SCOPED_TRACE(first + " first");
        const std::string second = first == "a" ? "b" : "a";
        SiblingsSite site(second);
        ASSERT_EQ(Run(site.Url(), true), kAllSaved) << err.str();
        EXPECT_EQ(site.Asked("/shared.html"), 1);
        EXPECT_EQ(site.Asked("/pic.gif"), 1);
        const std::string leads = "<a href=\"" + first + ".html-links/shared.html\">s</a><img src=\"" +
                                  first + ".html-img/pic.gif\"><img src=\"";
        EXPECT_EQ(Sibling(site.Url(), first),
                  "<html>" + leads + first + ".html-img/" + first + "-only.gif\"></html>");
        EXPECT_EQ(Sibling(site.Url(), second),
                  "<html>" + leads + second + ".html-img/" + second + "-only.gif\"></html>");
        const fs::path links = ImportDir(site.Url()) / "document.htm-links";
        EXPECT_EQ(ReadWholeFile(links / (first + ".html-links/shared.html")), "<html>shared</html>");
        EXPECT_EQ(ReadWholeFile(links / (first + ".html-img/pic.gif")), "GIF89a pic");
        fs::remove_all(tmp.path() / "dl");
    }
}

TEST_F(LoadOnce, OffEverySiblingFetchesItsOwnCopy) {
    SiblingsSite site("a");
    ASSERT_EQ(Run(site.Url(), false), kAllSaved) << err.str();
    EXPECT_EQ(site.Asked("/shared.html"), 2);
    EXPECT_EQ(site.Asked("/pic.gif"), 2);
    for (const std::string name : {"a", "b"}) {
        EXPECT_EQ(Sibling(site.Url(), name),
                  "<html><a href=\"" + name + ".html-links/shared.html\">s</a><img src=\"" + name +
                      ".html-img/pic.gif\"><img src=\"" + name + ".html-img/" + name + "-only.gif\"></html>");
        EXPECT_TRUE(
            fs::exists(ImportDir(site.Url()) / "document.htm-links" / (name + ".html-links/shared.html")));
    }
}

// A run that was interrupted left the start page's picture in todo.lst; the next run loads it and
// imports the same address again: the picture is asked for once and the new start page leads to it.
TEST_F(LoadOnce, WorkResumedFromTodoIsTheFirstCopyOfTheNewImport) {
    for (bool loadOnce : {true, false}) {
        SCOPED_TRACE(loadOnce ? "each address once" : "as often as linked");
        SiblingsSite site("a");
        TLinkEntry deferred;
        deferred.address = site.Url() + "logo.gif";
        deferred.referer = site.Url();
        deferred.target = (ImportDir(site.Url()) / "document.htm-img/logo.gif").string();
        deferred.level = 1;
        tmp.Write("dl/todo.lst", WriteLinkEntry(deferred) + "\r\n");
        ASSERT_EQ(Run(site.Url(), loadOnce), kAllSaved) << err.str();
        EXPECT_EQ(site.Asked("/logo.gif"), loadOnce ? 1 : 2);
        const std::string page = ReadWholeFile(ImportDir(site.Url()) / "document.htm").value_or("");
        EXPECT_NE(page.find("<img src=\"document.htm-img/logo.gif\">"), std::string::npos) << page;
        EXPECT_EQ(ReadWholeFile(ImportDir(site.Url()) / "document.htm-img/logo.gif"), "GIF89a logo");
        fs::remove_all(tmp.path() / "dl");
    }
}

}  // namespace
}  // namespace tramel
