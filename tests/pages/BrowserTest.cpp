// The program's side of the browser: the link's error boxes in both languages, which program a new
// browser is started with, the messages when there is none, and browser work queued after an event.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/ProgramSettings.h"
#include "pages/browser/Browser.h"
#include "pages/browser/BrowserTexts.h"
#include "pages/browser/BrowserThreads.h"
#include "support/EventLoop.h"
#include "support/FakeBrowser.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

using test::FakeBrowser;
using test::PeerReply;
using test::PeerRequest;
using Starts = std::vector<std::vector<std::string>>;

struct BrowserRig {
    explicit BrowserRig(char language = 'e') : lang(language) {
        test::EnsureApplication();
        chmod(tmp.path().c_str(), 0700);
        program.Browser = "viewer -n";
        prompter.defaultAnswer = mrOk;
    }
    Browser& browser() {
        if (!browser_)
            browser_ = std::make_unique<Browser>(BrowserContext{
                program, prompter, lang, [this](const std::string& why) { notes.push_back(why); },
                BrowserLinkLimits{300, 300, 300, 100, 20},
                [this](const std::vector<std::string>& arguments, std::string& why) {
                    started.push_back(arguments);
                    why = "refused";
                    return startWorks;
                },
                [this](const std::string& ext) {
                    extensions.push_back(ext);
                    return associated;
                },
                [this] { return desktopBrowser; }, [this] { ++browserSettingShown; }});
        return *browser_;
    }
    std::unique_ptr<FakeBrowser> Peer(FakeBrowser::Answer answer) {
        return std::make_unique<FakeBrowser>(tmp.path().string(), "viewer", std::move(answer));
    }

    test::TempDir tmp;
    test::ScopedEnv runtime{"XDG_RUNTIME_DIR", tmp.path().string()};
    TProgramSettings program;
    test::ScriptedPrompter prompter;
    char lang;
    std::string associated;
    std::string desktopBrowser;  // the desktop's default web browser
    int browserSettingShown = 0;
    bool startWorks = true;
    Starts started;
    std::vector<std::string> extensions, notes;

private:
    // Declared last so that it is destroyed first, while the settings, prompter and records its
    // context refers to still exist.
    std::unique_ptr<Browser> browser_;
};

TEST(Browser, ErrorBoxesInBothLanguages) {
    struct Case {
        char lang;
        std::string reply, box;
    };
    // The length 4 is needed because the reply holds a zero byte that would end a C string. Each
    // byte is printed in hex without a leading zero: FF, 01, 00, 1A become FF, 1, 0, 1A, together
    // "FF101A".
    for (const Case& c : {Case{'e', std::string("\xFF\x01\x00\x1A", 4), "Error FF101A"},
                          Case{'g', "\xFF\xFF", "Fehler FFFF"}}) {
        BrowserRig rig(c.lang);
        auto peer = rig.Peer([&](const PeerRequest&, PeerReply& reply) { reply.Reply(c.reply); });
        std::string url, title;
        EXPECT_FALSE(rig.browser().CapURL(url, title));
        ASSERT_EQ(rig.prompter.asked.size(), 1u);
        EXPECT_EQ(rig.prompter.asked[0].text, c.box);
        EXPECT_EQ(rig.prompter.asked[0].kind, MsgKind::Error);
        EXPECT_EQ(rig.prompter.asked[0].lang, c.lang);
    }
    for (char lang : {'e', 'g'}) {
        BrowserRig rig(lang);
        // Without a browser setting there is nobody to ask, so the call fails with the "not
        // selected" text and needs no peer.
        rig.program.Browser.clear();
        EXPECT_FALSE(rig.browser().BrowserOpenHTML("http://a/"));
        EXPECT_EQ(rig.prompter.Texts(), std::vector<std::string>{std::string(kBrowserNotSelected.In(lang))});
    }
}

// The browser answers with its page, but is gone before it can be asked to save it.
TEST(Browser, SaveWhenTheBrowserIsGoneShowsCouldNotOpenLink) {
    BrowserRig rig('g');
    const std::string socket = rig.tmp.dir() + "tramel-browser-viewer";
    auto peer = rig.Peer([&](const PeerRequest&, PeerReply& reply) {
        // The socket is removed before the reply goes out: the first request still gets its page,
        // but the next connection finds nothing. Removing it after the reply would race with that
        // next request.
        unlink(socket.c_str());
        reply.Reply("\"http://a/\",\"T\"");
    });
    EXPECT_FALSE(rig.browser().BrowserSavePage(rig.tmp.dir() + "page.htm"));
    EXPECT_EQ(rig.prompter.Texts(), std::vector<std::string>{std::string(kBrowserLinkNotOpened.german)});
    // A failed save must not launch a browser as a way out.
    EXPECT_TRUE(rig.started.empty());
}

TEST(Browser, NewBrowserUsesTheSettingElseTheDesktopsProgram) {
    // The space in the address shows that it is passed on as a single argument and is not split
    // like the command line of the setting.
    const std::string address = "http://a/b c.htm";
    {
        BrowserRig rig;
        rig.browser().startNewBrowser(address);
        EXPECT_EQ(rig.started, (Starts{{"viewer", "-n", address}}));
        // With a setting present, the desktop is not even asked.
        EXPECT_TRUE(rig.extensions.empty());
    }
    {
        BrowserRig rig;
        rig.program.Browser.clear();
        // The quotes keep a program path with a space together: the command splits into the path
        // and "--x", and the address is added behind.
        rig.associated = "\"/opt/my viewer/v\" --x";
        rig.browser().startNewBrowser(address);
        EXPECT_EQ(rig.started, (Starts{{"/opt/my viewer/v", "--x", address}}));
        EXPECT_EQ(rig.extensions, std::vector<std::string>{"htm"});
        EXPECT_TRUE(rig.prompter.asked.empty());
    }
}

// A fresh start has no browser setting: the desktop's web browser opens reports and pages instead.
TEST(Browser, WithoutTheSettingTheDesktopsWebBrowserIsUsed) {
    const std::string address = "http://a/b.htm";
    {
        BrowserRig rig;
        rig.program.Browser.clear();
        rig.desktopBrowser = "web --new";
        rig.associated = "assoc";
        rig.browser().startNewBrowser(address);
        EXPECT_EQ(rig.started, (Starts{{"web", "--new", address}}));
        EXPECT_TRUE(rig.extensions.empty());
    }
    {
        BrowserRig rig;
        rig.program.Browser.clear();
        rig.desktopBrowser = "viewer -n";
        auto peer = rig.Peer([](const PeerRequest&, PeerReply& reply) { reply.Reply("1"); });
        EXPECT_TRUE(rig.browser().BrowserOpenHTML(address));
        ASSERT_FALSE(peer->Requests().empty());
        EXPECT_EQ(peer->Requests()[0].item, "\"" + address + "\",,0xFFFFFFFF,0x0,,,,");
        EXPECT_TRUE(rig.prompter.asked.empty());
        EXPECT_EQ(rig.browserSettingShown, 0);
    }
    {
        BrowserRig rig;  // the setting, once made, comes first
        rig.desktopBrowser = "web";
        rig.browser().startNewBrowser(address);
        EXPECT_EQ(rig.started, (Starts{{"viewer", "-n", address}}));
    }
}

// A browser whose extension may not open pages of the disk answers their open with an error: the page
// goes to a new browser process without an error box; a web address answered so is still told.
TEST(Browser, ALocalPageTheBrowserRefusesGoesOnItsCommandLine) {
    struct Case {
        std::string address;
        bool startedAnew;
    };
    for (const Case& c : {Case{"file:///home/u/results/all.htm", true}, Case{"FILE:///r/a.htm", true},
                          Case{"http://a/b.htm", false}}) {
        SCOPED_TRACE(c.address);
        BrowserRig rig;
        auto peer = rig.Peer([](const PeerRequest&, PeerReply& reply) { reply.Reply("\xFF\xFF"); });
        EXPECT_EQ(rig.browser().BrowserOpenHTML(c.address), c.startedAnew);
        ASSERT_FALSE(peer->Requests().empty());
        EXPECT_EQ(peer->Requests()[0].topic, "WWW_OpenURL");
        const Starts startedAnew{{"viewer", "-n", c.address}};
        EXPECT_EQ(rig.started, c.startedAnew ? startedAnew : Starts{});
        EXPECT_EQ(rig.prompter.Texts(),
                  c.startedAnew ? std::vector<std::string>{} : std::vector<std::string>{"Error FFFF"});
    }
}

// Only when neither the setting nor the desktop names a browser is the user told, and then shown the
// browser field.
TEST(Browser, WithoutAnyBrowserTheBrowserSettingIsShown) {
    struct Case {
        const char* what;
        std::function<void(Browser&)> open;
        const Bilingual& message;
    };
    const Case cases[] = {
        {"the running browser", [](Browser& b) { b.BrowserOpenHTML("http://a/"); }, kBrowserNotSelected},
        {"a new browser", [](Browser& b) { b.startNewBrowser("http://a/"); }, kSelectValidBrowser},
    };
    for (const Case& c : cases) {
        for (char lang : {'e', 'g'}) {
            BrowserRig rig(lang);
            rig.program.Browser.clear();
            c.open(rig.browser());
            EXPECT_EQ(rig.prompter.Texts(), std::vector<std::string>{std::string(c.message.In(lang))})
                << c.what;
            EXPECT_EQ(rig.browserSettingShown, 1) << c.what;
            EXPECT_TRUE(rig.started.empty()) << c.what;
        }
    }
}

TEST(Browser, StartBrowserAlwaysUsesTheDesktopsProgram) {
    BrowserRig rig;
    // The rig's setting stays "viewer -n", yet the start below has to use "assoc".
    rig.associated = "assoc";
    rig.browser().StartBrowser("file:///r/all.htm");
    EXPECT_EQ(rig.started, (Starts{{"assoc", "file:///r/all.htm"}}));
}

TEST(Browser, WithoutAProgramTheUserIsToldInHisLanguage) {
    for (char lang : {'e', 'g'}) {
        BrowserRig rig(lang);
        // With `associated` empty too, both ways of starting fail, each with its own message and
        // in the order of the calls.
        rig.program.Browser.clear();
        rig.browser().startNewBrowser("http://a/");
        rig.browser().StartBrowser("http://a/");
        EXPECT_EQ(rig.prompter.Texts(),
                  (std::vector<std::string>{std::string(kSelectValidBrowser.In(lang)),
                                            std::string(kNoAssociatedBrowser.In(lang))}));
        EXPECT_TRUE(rig.started.empty());
    }
    BrowserRig rig;
    rig.startWorks = false;  // a setting that names no program that can run
    rig.browser().startNewBrowser("http://a/");
    EXPECT_EQ(rig.prompter.Texts(), std::vector<std::string>{std::string(kSelectValidBrowser.english)});
    // The reason given by the starter goes to the notes, while the user sees the general message.
    EXPECT_FALSE(rig.notes.empty());
}

// A typo in the browser setting: opening a page in the running browser starts nothing, and says so.
TEST(Browser, ABrowserThatCannotBeStartedIsTold) {
    for (char lang : {'e', 'g'}) {
        BrowserRig rig(lang);
        rig.startWorks = false;
        EXPECT_FALSE(rig.browser().BrowserOpenHTML("http://a/"));
        EXPECT_EQ(rig.started.size(), 1u);
        EXPECT_EQ(rig.prompter.Texts(), std::vector<std::string>{std::string(kSelectValidBrowser.In(lang))});
        EXPECT_EQ(rig.browserSettingShown, 1);
    }
    BrowserRig rig;  // started, but the browser does not answer: nothing to tell
    EXPECT_FALSE(rig.browser().BrowserOpenHTML("http://a/"));
    EXPECT_TRUE(rig.prompter.asked.empty());
}

TEST(Browser, NoBrowserIsStartedForAddressesOfOtherKinds) {
    BrowserRig rig;
    rig.associated = "assoc";
    // An option, a script, a plain path and an empty text: none is an address to hand to a
    // browser, and the first could even be taken for a switch of the program.
    for (const std::string address : {"--new-instance", "javascript:alert(1)", "/etc/passwd", ""}) {
        rig.browser().startNewBrowser(address);
        rig.browser().StartBrowser(address);
    }
    EXPECT_TRUE(rig.started.empty());
    EXPECT_TRUE(rig.prompter.asked.empty());
    // Four addresses, each given to two methods, leave one note per refusal: 4 * 2 = 8.
    EXPECT_EQ(rig.notes.size(), 8u);
}

// The work runs after the event that queued it, not inside it.
TEST(Browser, BrowserThreadRunsAfterTheCurrentEvent) {
    BrowserRig rig;
    auto peer = rig.Peer([](const PeerRequest&, PeerReply& reply) { reply.Reply("1"); });
    // Both calls only queue their work, which is why the two checks after them must find nothing
    // before the event loop has run.
    BrowserThread(rig.browser(), BrowserThreadMode::NewBrowser, "http://a/new");
    BrowserThread(rig.browser(), BrowserThreadMode::RunningBrowser, "http://a/running");
    EXPECT_TRUE(rig.started.empty());
    EXPECT_TRUE(peer->Requests().empty());
    // Runs the loop until the peer has seen two requests, for at most five seconds.
    ASSERT_TRUE(test::RunUntil([&] { return peer->Requests().size() == 2; }, 5000));
    EXPECT_EQ(rig.started, (Starts{{"viewer", "-n", "http://a/new"}}));
    // The first request already carries the second address, because the NewBrowser job went to the
    // starter and not to the peer.
    EXPECT_EQ(peer->Requests()[0].item, "\"http://a/running\",,0xFFFFFFFF,0x0,,,,");
}

}  // namespace
}  // namespace tramel
