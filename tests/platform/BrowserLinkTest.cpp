// The conversation with a running browser, against a fake browser on the per-user socket: good replies,
// error replies, silence, cut and over-long replies, no browser at all, and saving a page.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <filesystem>
#include <fstream>

#include "platform/BrowserLink.h"
#include "platform/Shell.h"
#include "support/EventLoop.h"
#include "support/FakeBrowser.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using test::FakeBrowser;
using test::PeerReply;
using test::PeerRequest;

// The reply form for a window: quoted fields with commas between them, first the address, then the
// caption. The page title is the part of the caption in brackets, here "Page B".
const std::string kWindowInfo = "\"http://a/b.htm\",\"Viewer - [Page B]\",\"0x1\"";

// A browser link set up from the browser setting "<dir>/viewer -n", on a private runtime directory,
// with short waits and every box, note and program start recorded.
struct LinkRig {
    LinkRig() {
        test::EnsureApplication();
        chmod(tmp.path().c_str(), 0700);
    }
    // Each call makes a new link from the current values of browser and limits, so a test changes
    // those before it calls. The hooks point back at the rig, which must outlive the link.
    std::unique_ptr<BrowserLink> Link() {
        BrowserLinkHooks hooks;
        hooks.errorBox = [this](BrowserLinkError error, const std::string& code) {
            boxes.push_back({error, code});
        };
        hooks.diagnostic = [this](const std::string& why) { notes.push_back(why); };
        hooks.start = [this](const std::vector<std::string>& arguments, std::string&) {
            started.push_back(arguments);
            // Reports success although nothing runs, so the link goes on as if the browser had
            // been started and tries to reach it again.
            return true;
        };
        auto link = std::make_unique<BrowserLink>(hooks, limits);
        link->serviceApplication = browser;
        link->browserPath = browser;
        return link;
    }
    std::unique_ptr<FakeBrowser> Peer(FakeBrowser::Answer answer) {
        // The name must be the one the link derives from its setting: "<dir>/viewer -n" without
        // folder and arguments is "viewer".
        return std::make_unique<FakeBrowser>(tmp.path().string(), "viewer", std::move(answer));
    }

    test::TempDir tmp;
    // Takes its value from tmp, which therefore has to be declared before it.
    test::ScopedEnv runtime{"XDG_RUNTIME_DIR", tmp.path().string()};
    std::string browser = tmp.dir() + "viewer -n";
    BrowserLinkLimits limits{300, 1000, 1500, 400, 20};
    std::vector<std::pair<BrowserLinkError, std::string>> boxes;
    std::vector<std::string> notes;
    std::vector<std::vector<std::string>> started;
};

TEST(BrowserLink, WindowInfoGivesAddressAndTheTitleInTheCaptionsBrackets) {
    LinkRig rig;
    auto peer = rig.Peer([](const PeerRequest&, PeerReply& reply) { reply.Reply(kWindowInfo); });
    std::string address, title;
    ASSERT_TRUE(rig.Link()->GetWindowInfo(address, title));
    EXPECT_EQ(address, "http://a/b.htm");
    EXPECT_EQ(title, "Page B");
    ASSERT_EQ(peer->Requests().size(), 1u);
    EXPECT_EQ(peer->Requests()[0].topic, "WWW_GetWindowInfo");
    EXPECT_EQ(peer->Requests()[0].item, "0xFFFFFFFF");
    // A browser that answers is used as it is; the command is not started as well.
    EXPECT_TRUE(rig.started.empty());
}

TEST(BrowserLink, TitleWithoutBracketsIsTakenWhole) {
    LinkRig rig;
    auto peer =
        rig.Peer([](const PeerRequest&, PeerReply& reply) { reply.Reply("\"http://a/\",\"Plain\""); });
    std::string address, title;
    ASSERT_TRUE(rig.Link()->GetWindowInfo(address, title));
    EXPECT_EQ(title, "Plain");
}

// Every reply that is not good text in the reply form fails the request, within its time limit.
TEST(BrowserLink, BadRepliesFailTheRequest) {
    struct Case {
        std::string name;
        std::function<void(PeerReply&)> answer;
        bool errorBox;
    };
    // Reply wraps its text in the reply form, a byte count and a line feed before the text, while
    // Send puts raw bytes on the socket. "Cut off" thus announces 100 bytes and closes after 13,
    // and the count of twenty nines does not fit into 64 bits.
    const std::vector<Case> cases{
        {"error reply", [](PeerReply& r) { r.Reply(std::string("\xFF\x01\x00\x1A", 4)); }, true},
        {"silence", [](PeerReply&) {}, false},
        {"cut off", [](PeerReply& r) { r.Send("100\n\"http://a/b.h"), r.Close(); }, false},
        {"too long", [](PeerReply& r) { r.Send(std::to_string(kLongestBrowserReply + 1) + "\n\"http://"); },
         false},
        {"huge count", [](PeerReply& r) { r.Send("99999999999999999999\n"); }, false},
        {"not the reply form", [](PeerReply& r) { r.Send("HTTP/1.0 200 OK\r\n\r\n"); }, false},
        {"control bytes", [](PeerReply& r) { r.Reply("\"http://a/\r\nx\",\"T\""); }, false},
        {"no address", [](PeerReply& r) { r.Reply("garbage"); }, false},
        {"ended", [](PeerReply& r) { r.Close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        auto peer = rig.Peer([&](const PeerRequest&, PeerReply& reply) { c.answer(reply); });
        QElapsedTimer clock;
        clock.start();
        std::string address, title;
        EXPECT_FALSE(rig.Link()->GetWindowInfo(address, title));
        // Silence and unfinished replies have to end by the link's own limits, the longest of
        // which is 1500; the rest is room for a slow machine.
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_FALSE(rig.notes.empty());
        if (c.errorBox) {
            ASSERT_EQ(rig.boxes.size(), 1u);
            EXPECT_EQ(rig.boxes[0].first, BrowserLinkError::ErrorReply);
            // The code lists the bytes of the error reply in hexadecimal without leading zeros:
            // FF, 1, 0 and 1A join to "FF101A".
            EXPECT_EQ(rig.boxes[0].second, "FF101A");
        } else {
            EXPECT_TRUE(rig.boxes.empty());
        }
    }
}

// With nobody answering, the browser command is started (as arguments, no shell) and asked once more.
TEST(BrowserLink, WithoutABrowserTheCommandIsStartedAndTheRequestFails) {
    LinkRig rig;
    std::string address, title;
    EXPECT_FALSE(rig.Link()->GetWindowInfo(address, title));
    // The setting is split at the blank into program and argument. There is one entry although the
    // link asks again afterwards, so the second failure does not start the command a second time.
    EXPECT_EQ(rig.started, (std::vector<std::vector<std::string>>{{rig.tmp.dir() + "viewer", "-n"}}));
    EXPECT_FALSE(rig.notes.empty());
}

TEST(BrowserLink, PeerOfTheSocketIsOnlyTrustedInAPrivateRuntimeDirectory) {
    LinkRig rig;
    auto peer = rig.Peer([](const PeerRequest&, PeerReply& reply) { reply.Reply(kWindowInfo); });
    // The peer is up and would give a good reply, so the wider mode is the one reason for the
    // failure. The empty request list shows that the link gave up before it sent anything.
    chmod(rig.tmp.path().c_str(), 0755);
    std::string address, title;
    EXPECT_FALSE(rig.Link()->GetWindowInfo(address, title));
    EXPECT_TRUE(peer->Requests().empty());
}

TEST(BrowserLink, OpenURLSendsTheAddressAndActivatesTheWindow) {
    LinkRig rig;
    auto peer = rig.Peer([](const PeerRequest&, PeerReply& reply) { reply.Reply("1"); });
    // The address tests three things at once: the scheme is put in lower case while the host keeps
    // its capital, the blank stays, and each quote becomes %22.
    EXPECT_TRUE(rig.Link()->OpenURL("HTTP://Host/a \"b\".htm"));
    const std::vector<PeerRequest> requests = peer->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].topic, "WWW_OpenURL");
    // A quote inside the address cannot end its argument and pose as the save file.
    EXPECT_EQ(requests[0].item, "\"http://Host/a %22b%22.htm\",,0xFFFFFFFF,0x0,,,,");
    EXPECT_EQ(requests[1].topic, "WWW_Activate");
    EXPECT_EQ(requests[1].item, "0xFFFFFFFF,0x0");
}

TEST(BrowserLink, OpenURLWithAnErrorReplyFailsButStillActivates) {
    LinkRig rig;
    auto peer = rig.Peer([](const PeerRequest& request, PeerReply& reply) {
        // The link must ask for the window to be activated even after the failed open, so the fake
        // accepts that second request; the count of two below proves that it came.
        reply.Reply(request.topic == "WWW_OpenURL" ? "\xFF\xFF" : "1");
    });
    EXPECT_FALSE(rig.Link()->OpenURL("http://a/"));
    ASSERT_EQ(rig.boxes.size(), 1u);
    EXPECT_EQ(rig.boxes[0].second, "FFFF");
    EXPECT_EQ(peer->Requests().size(), 2u);
}

// The address must arrive as a single argument whatever blanks, quotes or semicolons it holds. One
// that starts with "--" would be read by the browser as an option, so it is refused just like a
// script address, and nothing is started.
TEST(BrowserLink, OpenURLWithoutABrowserStartsItWithTheAddressAsOneArgument) {
    struct Case {
        std::string address;
        bool started;
    };
    for (const Case& c : {Case{"http://a/x y\";rm -rf z", true}, Case{"file:///t/a.htm", true},
                          Case{"--remote-debugging-port=1", false}, Case{"javascript:alert(1)", false}}) {
        SCOPED_TRACE(c.address);
        LinkRig rig;
        auto link = rig.Link();
        link->addressToOpen = c.address;
        // False even where the command was started, since no running browser confirmed that it
        // took the address.
        EXPECT_FALSE(link->OpenURL(c.address));
        if (c.started)
            EXPECT_EQ(rig.started,
                      (std::vector<std::vector<std::string>>{{rig.tmp.dir() + "viewer", "-n", c.address}}));
        else
            EXPECT_TRUE(rig.started.empty());
    }
}

TEST(BrowserLink, OpenURLWithoutBrowserSettingShowsItsBox) {
    LinkRig rig;
    // Must come before Link(), which copies the setting into the link.
    rig.browser.clear();
    EXPECT_FALSE(rig.Link()->OpenURL("http://a/"));
    ASSERT_EQ(rig.boxes.size(), 1u);
    EXPECT_EQ(rig.boxes[0].first, BrowserLinkError::NoBrowserSelected);
}

// The fake saves the page it shows into the file the request names: at once or late, growing or not,
// telling when it is done or not.
struct Saving {
    int delayMs = 0;         // before the file appears
    int growForMs = 0;       // it keeps growing this long
    bool tellsSaved = true;  // the browser says when the file is complete
};

FakeBrowser::Answer SavingBrowser(Saving saving) {
    // The settings are captured by value because the returned function is used after the parameter
    // is gone.
    return [saving](const PeerRequest& request, PeerReply& reply) {
        if (request.topic == "WWW_GetWindowInfo") return reply.Reply(kWindowInfo);
        // This first reply says only that the request was accepted; the file appears afterwards,
        // and "saved" may follow as a second reply on the same connection.
        reply.Reply("1");
        const std::string file = FakeBrowser::SaveFile(request.item);
        reply.Pause(saving.delayMs);
        std::ofstream out(file, std::ios::binary);
        out << "<html>" << std::flush;
        // One piece every 20 ms, each flushed so that the link sees the file's size change: 100
        // gives 5 pieces, 2500 gives 125.
        for (int grown = 0; grown < saving.growForMs; grown += 20) {
            reply.Pause(20);
            out << "<p>more</p>" << std::flush;
        }
        out << "</html>" << std::flush;
        if (saving.tellsSaved) reply.Reply("saved");
    };
}

TEST(BrowserLink, SavePageAsWaitsForTheFileWithinItsLimits) {
    struct Case {
        std::string name;
        Saving saving;
        bool saved;
    };
    // Without "saved", the link takes a file as complete once its size has stopped changing. The
    // failing cases outlast the rig's limits: 1600 is above each of them, and a file that grows
    // for 2500 does not settle in time.
    for (const Case& c : std::vector<Case>{
             {"told", {0, 0, true}, true},
             {"late but told", {300, 0, true}, true},
             {"size stays the same", {0, 100, false}, true},
             {"appears too late", {1600, 0, true}, false},
             {"keeps growing", {0, 2500, false}, false},
         }) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        const std::string file = rig.tmp.dir() + "page.htm";
        // An earlier page under the final name shows whether a failed save harms it.
        std::ofstream(file) << "old";
        std::ofstream(file + ".part") << "left by an earlier save";  // never counts as this save
        auto peer = rig.Peer(SavingBrowser(c.saving));
        EXPECT_EQ(rig.Link()->SavePageAs(file), c.saved);
        const std::vector<PeerRequest> requests = peer->Requests();
        ASSERT_EQ(requests.size(), 2u);
        // The browser is told to write to the ".part" name, not to the page's own, so that an
        // unfinished save cannot be taken for the page.
        EXPECT_EQ(requests[1].item, "\"http://a/b.htm\",\"" + file + ".part\",0xFFFFFFFF,0x0,,,,");
        // The earlier page is replaced only by a complete save; a failed one leaves it as it was.
        EXPECT_EQ(rig.tmp.Read("page.htm").starts_with("<html>"), c.saved);
        if (!c.saved) {
            EXPECT_EQ(rig.tmp.Read("page.htm"), "old");
        }
        if (c.saved) {
            // The finished file must have been moved; the text in page.htm alone would not tell a
            // move from a copy.
            EXPECT_FALSE(fs::exists(file + ".part"));
        }
    }
}

TEST(BrowserLink, SavePageAsFailsWhenTheBrowserRefuses) {
    LinkRig rig;
    auto peer = rig.Peer([](const PeerRequest& request, PeerReply& reply) {
        // The window request still succeeds, so it is the save itself that is refused and the one
        // box belongs to it.
        reply.Reply(request.topic == "WWW_GetWindowInfo" ? kWindowInfo : "\xFF");
    });
    EXPECT_FALSE(rig.Link()->SavePageAs(rig.tmp.dir() + "page.htm"));
    ASSERT_EQ(rig.boxes.size(), 1u);
    EXPECT_EQ(rig.boxes[0].second, "FF");
}

// A timer left running by an earlier wait does not cut the next wait short.
TEST(BrowserLink, SaveWaitsTheWholeTimeForAFileThatNeverAppears) {
    LinkRig rig;
    auto link = rig.Link();
    // Leaves a timer of 50 running on the same link that then saves. If the save did not replace
    // or ignore it, the wait for the file would end far too early.
    link->StartTimeout(50);
    QElapsedTimer clock;
    clock.start();
    auto peer = rig.Peer([](const PeerRequest& request, PeerReply& reply) {
        if (request.topic == "WWW_GetWindowInfo")
            reply.Reply(kWindowInfo);
        else
            reply.Reply("1");
    });
    EXPECT_FALSE(link->SavePageAs(rig.tmp.dir() + "never.htm"));
    // The fake accepts the save but writes no file, so the link has to use up the full time
    // allowed for the file to appear before it fails.
    EXPECT_GE(clock.elapsed(), rig.limits.fileAppearsMs);
}

}  // namespace
}  // namespace tramel
