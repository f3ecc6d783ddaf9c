// The import of the page the browser shows, end to end: a fake browser on the per-user socket reports
// a page of the local fixture site and saves it, or fails; and a dropped link imported after its event.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ImportRig.h"
#include "engine/UrlNames.h"
#include "engine/text/StrDiv.h"
#include "pages/browser/Browser.h"
#include "pages/browser/BrowserThreads.h"
#include "pages/import/ImportLog.h"
#include "pages/import/ImportTexts.h"
#include "pages/import/ShortcutFiles.h"
#include "platform/Clock.h"
#include "platform/FileSys.h"
#include "support/EventLoop.h"
#include "support/FakeBrowser.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using test::FakeBrowser;
using test::FixtureSite;
using test::ImportRig;
using test::PeerReply;
using test::PeerRequest;

const fs::path kSite = fs::path(TRAMEL_STARTUP_FIXTURES) / "site";

std::string DateDir(const ImportRig& rig) {
    return rig.downloadDir + ValidDirName(ShortDateText(std::time(nullptr))) + "/";
}

std::string Read(const std::string& path) {
    return ReadWholeFile(path).value_or("<missing>");
}

// The rig's import asking a real browser link, set up from the browser setting "viewer", whose
// program starts are recorded instead of run.
struct BrowserImport {
    BrowserImport() {
        chmod(rig.tmp.path().c_str(), 0700);
        rig.config.BrowserImport = true;
        rig.UseBrowser(browser);
    }
    std::unique_ptr<FakeBrowser> Peer(FakeBrowser::Answer answer) {
        return std::make_unique<FakeBrowser>(rig.tmp.path().string(), "viewer", std::move(answer));
    }

    ImportRig rig;
    test::ScopedEnv runtime{"XDG_RUNTIME_DIR", rig.tmp.path().string()};
    char lang = 'e';
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> notes;
    Browser browser{BrowserContext{rig.program, rig.prompter, lang,
                                   [this](const std::string& why) { notes.push_back(why); },
                                   BrowserLinkLimits{1000, 2000, 3000, 300, 20},
                                   [this](const std::vector<std::string>& arguments, std::string&) {
                                       started.push_back(arguments);
                                       return true;
                                   }}};
};

// A browser showing `url` under the caption "Viewer - [Start]" that saves it as the fixture's page.
FakeBrowser::Answer ShowingPage(const std::string& url, bool saves = true) {
    return [url, saves](const PeerRequest& request, PeerReply& reply) {
        if (request.topic == "WWW_GetWindowInfo")
            return reply.Reply("\"" + url + "\",\"Viewer - [Start]\",\"0x1\"");
        if (!saves) return reply.Reply("\xFF");
        reply.Reply("1");
        fs::copy_file(kSite / "index.html", FakeBrowser::SaveFile(request.item));
        reply.Reply("saved");
    };
}

TEST(BrowserImport, PageSavedByTheBrowserIsImportedWithItsLinks) {
    FixtureSite site;
    BrowserImport b;
    b.rig.config.LoadFromNet = 0;  // "get page from browser"
    const std::string url = site.Url("/index.html");
    auto peer = b.Peer(ShowingPage(url));
    b.rig.import().getallClick(false);
    ASSERT_TRUE(b.rig.RunUntilEnded(1));

    const std::string dir = DateDir(b.rig) + "Start/";
    EXPECT_EQ(b.rig.view.shownURL, url);
    EXPECT_EQ(b.rig.view.shownTitle, "Start");
    EXPECT_NE(Read(dir + "index.html").find("<img src=\"index.html-img/logo.gif\">"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir + "index.html-img/logo.gif"));
    EXPECT_EQ(site.Hits("/index.html"), 0);  // the browser's copy was used
    ASSERT_EQ(b.rig.LogLines().size(), 1u);
    EXPECT_EQ(ReadImportLogLine(b.rig.LogLines()[0]).url, url);
    EXPECT_TRUE(b.rig.prompter.asked.empty());
    EXPECT_TRUE(b.started.empty());
}

TEST(BrowserImport, PageFromTheNetIsQueuedAndLoaded) {
    FixtureSite site;
    BrowserImport b;
    b.rig.config.LoadFromNet = 1;  // "from net"
    const std::string url = site.Url("/index.html");
    auto peer = b.Peer(ShowingPage(url));
    b.rig.import().getallClick(false);
    ASSERT_TRUE(b.rig.RunUntilEnded(1));

    EXPECT_EQ(site.Hits("/index.html"), 1);
    EXPECT_NE(Read(DateDir(b.rig) + "Start/index.html").find("index.html-img/logo.gif"), std::string::npos);
    EXPECT_EQ(peer->Requests().size(), 1u);  // only asked which page it shows
    EXPECT_EQ(b.rig.view.importEnabled, 1);
}

// The browser will not save: the user is asked, and "direct import" loads the page from the net.
TEST(BrowserImport, RefusedSaveOffersTheDirectImport) {
    FixtureSite site;
    BrowserImport b;
    b.rig.config.LoadFromNet = 0;
    auto peer = b.Peer(ShowingPage(site.Url("/index.html"), false));
    b.rig.prompter.answers = {mrOk, mrYes};  // the error box, then "direct import"
    b.rig.import().getallClick(false);
    ASSERT_TRUE(b.rig.RunUntilEnded(1));

    EXPECT_EQ(b.rig.prompter.Texts(),
              (std::vector<std::string>{"Error FF", std::string(kSaveFromBrowserFailed.english)}));
    EXPECT_EQ(site.Hits("/index.html"), 1);
    EXPECT_TRUE(fs::exists(DateDir(b.rig) + "Start/index.html-img/logo.gif"));
}

// Nobody answers: the browser is started (it may answer next time) and the user is told that no
// address was found; nothing is written.
TEST(BrowserImport, WithoutABrowserTheUserIsToldNoAddressWasFound) {
    BrowserImport b;
    b.rig.prompter.defaultAnswer = mrOk;
    b.rig.import().getallClick(false);
    EXPECT_EQ(b.rig.prompter.Texts(), std::vector<std::string>{std::string(kFoundNoURL.english)});
    EXPECT_EQ(b.started, (std::vector<std::vector<std::string>>{{"viewer"}}));
    EXPECT_FALSE(b.notes.empty());
    EXPECT_FALSE(fs::exists(b.rig.downloadDir));
}

// The browser's address enters like any other: one that cannot be fetched is refused with a message, and a
// login inside it is sent as the entry's login but written into no log or folder name.
TEST(BrowserImport, TheBrowsersAddressIsCheckedAndLosesItsLogin) {
    FixtureSite site;
    {
        BrowserImport b;
        auto peer = b.Peer(ShowingPage("htp://x"));
        b.rig.prompter.defaultAnswer = mrOk;
        b.rig.import().getallClick(false);
        EXPECT_EQ(b.rig.prompter.Texts(),
                  std::vector<std::string>{AddressNotImportedText("htp://x", kAddressSchemeNotFetched, 'e')});
        EXPECT_FALSE(fs::exists(b.rig.downloadDir));
    }
    BrowserImport b;
    b.rig.config.LoadFromNet = 1;
    const std::string url = site.Url("/index.html");
    auto peer = b.Peer(ShowingPage("http://ann:pw-42@" + url.substr(7)));
    b.rig.import().getallClick(false);
    ASSERT_TRUE(b.rig.RunUntilEnded(1));
    EXPECT_EQ(site.Hits("/index.html"), 1);
    EXPECT_EQ(b.rig.view.shownURL, url);
    ASSERT_EQ(b.rig.LogLines().size(), 1u);
    EXPECT_EQ(ReadImportLogLine(b.rig.LogLines()[0]).url, url);
    EXPECT_EQ(RecordedURL(DateDir(b.rig) + "Start"), url);
}

// A dropped link is imported once the drop event has returned, with the picture area busy meanwhile.
TEST(BrowserImport, DroppedLinkIsImportedAfterTheDropEvent) {
    FixtureSite site;
    ImportRig rig;
    const std::string url = site.Url("/index.html");
    DropUrlThread(rig.import(), rig.view, {url, "Dropped", ""});
    EXPECT_TRUE(rig.LogLines().empty());
    EXPECT_TRUE(rig.lists.liste.empty());
    ASSERT_TRUE(rig.RunUntilEnded(1));
    EXPECT_TRUE(fs::exists(DateDir(rig) + "Dropped/index.html"));
    EXPECT_FALSE(rig.view.busy);
    EXPECT_EQ(rig.view.importEnabled, 2);  // by the import, and again when the drop's work is done
}

}  // namespace
}  // namespace tramel
