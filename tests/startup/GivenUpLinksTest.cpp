// A link of a saved page whose transfer is given up for good still leads somewhere in the copy: a page
// link to a placeholder naming its address, which a later "retry all" replaces with the page; a picture's
// missing file is told in the diagnostic log.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/LinkEntry.h"
#include "engine/Scheduler.h"
#include "startup/EngineOnTempDir.h"
#include "support/ServerThread.h"

namespace tramel {
namespace {

constexpr int kCutLength = 1000;

// A site whose index page links a page and a picture that are missing (404) until `answering` is set,
// and a page whose answer breaks off after its first bytes.
class FlakySite {
public:
    explicit FlakySite(const std::string& index) {
        server_.set_keep_alive_max_count(1);
        server_.Get("/index.html", [index](const httplib::Request&, httplib::Response& res) {
            res.set_content(index, "text/html");
        });
        server_.Get("/missing.html", [this](const httplib::Request&, httplib::Response& res) {
            if (!answering) res.status = 404;
            res.set_content(answering ? "<html>the real page</html>" : "no such page", "text/html");
        });
        server_.Get("/missing.png", [this](const httplib::Request&, httplib::Response& res) {
            if (!answering) res.status = 404;
            res.set_content(answering ? "picture" : "no such picture",
                            answering ? "image/png" : "text/plain");
        });
        server_.Get("/cut.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kCutLength, "text/html", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("<html>the first part", 20);
                return false;  // the connection breaks off
            });
        });
        running_.emplace(server_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running_->port()) + path;
    }

    std::atomic<bool> answering = false;

private:
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
};

class GivenUpLinksTest : public test::EngineOnTempDir, public testing::Test {
protected:
    GivenUpLinksTest() {
        session.config.Cache = false;
        session.config.TryAgain = 0;
    }
    ~GivenUpLinksTest() override { engine.reset(); }

    // `address` as a start address, followed one level, pictures too; its links overwrite what is there
    // with `overwrite`.
    void Import(const std::string& address, bool overwrite = true) {
        Engine().Queue(ParseLinkEntry("\"" + address + "\";;;\"" + tmp.dir() + "site/\";0;" +
                                      (overwrite ? "1" : "0") + ";0;;1;1"));
        ASSERT_TRUE(RunToEnd(30000));
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(tmp.path() / name); }
    std::string Log() const { return tmp.Read("diagnostics.log"); }
};

constexpr const char* kPageLink = "site/index.html-links/missing.html";

// Whatever "overwrite files" says, the fetched page replaces its placeholder, where the page links to.
class GivenUpPageLinkTest : public GivenUpLinksTest, public testing::WithParamInterface<bool> {};

TEST_P(GivenUpPageLinkTest, LeadsToAPlaceholderUntilRetryAllFetchesThePage) {
    FlakySite site("<html><a href=\"missing.html\">m</a> <img src=\"missing.png\"></html>");
    Import(site.Url("/index.html"), GetParam());
    const std::string page = tmp.Read("site/index.html");
    ASSERT_NE(page.find("href=\"index.html-links/missing.html\""), std::string::npos) << page;
    const std::string placeholder = tmp.Read(kPageLink);
    EXPECT_NE(placeholder.find("not imported"), std::string::npos) << placeholder;
    EXPECT_NE(placeholder.find("content=\"" + site.Url("/missing.html") + "\""), std::string::npos)
        << placeholder;
    EXPECT_NE(
        Log().find(site.Url("/missing.html") + "; a placeholder page stands in: " + tmp.dir() + kPageLink),
        std::string::npos)
        << Log();
    EXPECT_NE(Log().find(site.Url("/missing.png") + "; the saved page's link to " + tmp.dir() +
                         "site/index.html-img/missing.png leads to no file"),
              std::string::npos)
        << Log();
    EXPECT_FALSE(Exists("site/index.html-img/missing.png"));
    Scheduler& scheduler = Engine().Scheduling();
    ASSERT_EQ(scheduler.Failures().Count(), 2);

    site.answering = true;
    scheduler.RetryGivenUp();
    ASSERT_TRUE(RunToEnd(30000));
    EXPECT_EQ(tmp.Read(kPageLink), "<html>the real page</html>");
    EXPECT_EQ(tmp.Read("site/index.html-img/missing.png"), "picture");
    EXPECT_FALSE(Exists("site/index.html-links/missing[1].html"));
    EXPECT_EQ(scheduler.Failures().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(OverwriteOnAndOff, GivenUpPageLinkTest, testing::Bool());

TEST_F(GivenUpLinksTest, AGivenUpStartAddressGetsNoPlaceholder) {
    FlakySite site("");
    Import(site.Url("/missing.html"));
    EXPECT_EQ(Engine().Scheduling().Failures().Count(), 1);
    EXPECT_FALSE(Exists("site/missing.html"));
    EXPECT_FALSE(Exists("site"));
    EXPECT_EQ(Log().find("stands in"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("leads to no file"), std::string::npos) << Log();
}

// The part of a broken answer that "save broken links" keeps is not replaced by a placeholder; without
// the setting nothing is kept, and the placeholder stands in.
class BrokenAnswerTest : public GivenUpLinksTest, public testing::WithParamInterface<bool> {};

TEST_P(BrokenAnswerTest, KeepsTheReceivedPartOrGetsAPlaceholder) {
    const bool saveBroken = GetParam();
    session.config.SaveBroken = saveBroken;
    FlakySite site("<html><a href=\"cut.html\">c</a></html>");
    Import(site.Url("/index.html"));
    ASSERT_EQ(Engine().Scheduling().Failures().Count(), 1);
    const std::string link = tmp.Read("site/index.html-links/cut.html");
    if (saveBroken) {
        EXPECT_EQ(link, "<html>the first part");
        EXPECT_EQ(Log().find("stands in"), std::string::npos) << Log();
    } else {
        EXPECT_NE(link.find("content=\"" + site.Url("/cut.html") + "\""), std::string::npos) << link;
        EXPECT_NE(Log().find("a placeholder page stands in: " + tmp.dir() + "site/index.html-links/cut.html"),
                  std::string::npos)
            << Log();
    }
}

INSTANTIATE_TEST_SUITE_P(SaveBrokenOnAndOff, BrokenAnswerTest, testing::Bool());

}  // namespace
}  // namespace tramel
