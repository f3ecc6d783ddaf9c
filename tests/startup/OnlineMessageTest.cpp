// The online message against a message service on 127.0.0.1: what it sends, what it keeps and shows of
// each kind of reply, when it does not ask, and the once-per-run start at the first data of a run.
#include "startup/OnlineMessage.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/LinkEntry.h"
#include "engine/NetLoader.h"
#include "platform/Clock.h"
#include "startup/CommandLine.h"
#include "startup/EngineOnTempDir.h"
#include "startup/HeadlessImport.h"
#include "support/ScriptedServer.h"
#include "support/ServerThread.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// A message service answering every POST with `reply` (status `status`), and a small site of files.
class OnlineMessageTest : public test::EngineOnTempDir, public testing::Test {
protected:
    // The routes are registered before the server starts, and the service address is set after it,
    // because Url() reads the port from running_.
    OnlineMessageTest() {
        fs::create_directories(tmp.path() / "program");
        session.programDir = tmp.dir() + "program/";
        server_.Post("/msg", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads while the tests read this count, which is why
            // it is atomic.
            ++requests;
            body = req.body;
            agent = req.get_header_value("User-Agent");
            res.status = status;
            res.set_content(reply, "text/plain");
        });
        server_.Get(R"(/f\d)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("file", "application/octet-stream");
        });
        // Answers once the test releases it, or after five seconds.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // A thousand rounds of 5 ms make the five seconds. The bound lets the handler end even
            // if a test never sets released.
            for (int i = 0; i < 1000 && !released; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("slow", "text/plain");
        });
        running_.emplace(server_);
        session.program.InfoService = Url("/msg");
        // The message dialog has Cancel as its only standard button, so this answer simply closes
        // it.
        prompter.defaultAnswer = mrCancel;
    }
    // The order matters: message_ works on the engine's loader and goes first, then the engine
    // closes its kept-alive connections. Only after this body do the members go, so the server is
    // not left waiting for those connections when it stops.
    ~OnlineMessageTest() override {
        message_.reset();
        engine.reset();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running_->port()) + path;
    }

    // Builds the object at the first call and returns the same one afterwards. A test must
    // therefore set timeLimit, or put its own engine in place, before that call. The values behind
    // the lambdas, closing and inUse, are read when the message asks for them and may change
    // between cases.
    OnlineMessage& Message() {
        if (!message_) {
            OnlineMessageContext context{session, Engine().SingleFileLoader(), prompter};
            context.mainWindowClosing = [this] { return closing; };
            context.connectionsInUse = [this] { return inUse; };
            context.messageStored = [this] { ++stored; };
            context.visitMarquilCom = [this](const std::string& link) { visited.push_back(link); };
            context.diagnostic = [this](const std::string& why) { notes.push_back(why); };
            context.timeLimit = timeLimit;
            message_.emplace(std::move(context));
        }
        return *message_;
    }

    std::string InfoTxt() const { return tmp.Read("program/info.txt"); }
    bool InfoTxtExists() const { return fs::exists(tmp.path() / "program/info.txt"); }
    // What the settings file holds now, read as the next run reads it.
    TProgramSettings Stored() const { return TProgramSettings::Load(SettingsStore(session.settings.File())); }
    // "none" is the version read back when no reply has stored one, so this also holds for a
    // settings file that was never written.
    void ExpectNothingKeptOrShown() {
        EXPECT_FALSE(InfoTxtExists());
        EXPECT_EQ(Stored().InfoVersion, "none");
        EXPECT_TRUE(prompter.asked.empty());
        EXPECT_EQ(stored, 0);
    }

    std::atomic<int> requests{0};
    std::atomic<bool> released{false};
    // A complete reply: a first line that is dropped, then the version, the link and the text.
    std::string reply = "id\nv1\nhttp://news.example/\nNews";
    int status = 200;
    std::string body, agent;
    bool closing = false;
    int inUse = 0;
    int stored = 0;
    // Long enough that only the test which shortens it should reach it.
    std::chrono::milliseconds timeLimit{std::chrono::seconds(30)};
    std::vector<std::string> visited, notes;

private:
    // Members are destroyed from the last to the first, so running_ stops serving before the
    // server_ it runs on is gone.
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
    std::optional<OnlineMessage> message_;
};

// The rows share one settings file, so their order counts: those that leave the version at "none"
// come before the first that stores one. After "v7" is stored, a row without a version would read
// back "v7".
TEST_F(OnlineMessageTest, EachKindOfReplyIsKeptAndShownAsItSays) {
    struct Case {
        const char* name;
        std::string reply;
        std::string version;  // stored afterwards ("none": untouched)
        std::string infoTxt;  // what "info.txt" holds
        std::string shown;    // the dialog's text
        std::string opens;    // what the "onl&ine" button opens ("": the maker's web site)
    } cases[] = {
        {"no header lines", "Just news", "none", "\r\nJust news\r\n", "Just news", ""},
        {"an empty version", "id\n\nHTTPS://news.example/b\nText", "none",
         "HTTPS://news.example/b\r\nText\r\n", "Text", "HTTPS://news.example/b"},
        {"header lines and LF-only text", "id\n v7 \nhttp://news.example/a\nline one\nline two\n", "v7",
         "http://news.example/a\r\nline one\r\nline two\r\n", "line one\r\nline two\r\n",
         "http://news.example/a"},
        {"a link that is no web address", "id\nv8\nwww.example.com\nText", "v8",
         "www.example.com\r\nText\r\n", "Text", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file written today would keep the next row's check from asking at all.
        fs::remove(tmp.path() / "program/info.txt");
        prompter.asked.clear();
        visited.clear();
        reply = c.reply;
        Message().onlineCheck();
        EXPECT_EQ(InfoTxt(), c.infoTxt);
        // Read back from the file, not from the session, so a version held only in memory would
        // fail here.
        const TProgramSettings now = Stored();
        EXPECT_EQ(now.InfoVersion, c.version);
        // The day is stored together with a version: a reply without one leaves both settings as
        // they were.
        EXPECT_EQ(now.InfoShown, c.version == "none" ? "" : ShortDateText(std::time(nullptr)));
        ASSERT_EQ(prompter.asked.size(), 1u);
        const auto& question = prompter.asked[0];
        EXPECT_EQ(question.text, c.shown);
        EXPECT_EQ(question.kind, MsgKind::Information);
        EXPECT_EQ(question.buttons, mbCancel);
        EXPECT_EQ(question.options.cancelCaption, "&close");
        EXPECT_EQ(question.options.title, "Online-Message from MARQUIL-Software...");
        EXPECT_TRUE(question.options.programPicture);
        EXPECT_EQ(question.options.extraCaption, "onl&ine");
        EXPECT_EQ(question.options.link, c.opens);
        ASSERT_TRUE(question.options.extraAction);
        // Plays the press of the button. Since visited was cleared for this row, exactly one entry
        // must follow, and for a row without a usable link that entry is the empty string.
        question.options.extraAction();
        EXPECT_EQ(visited, std::vector<std::string>{c.opens});
    }
    EXPECT_GT(stored, 0);
    EXPECT_TRUE(notes.empty());
}

TEST_F(OnlineMessageTest, TheRequestIsAPostWithTheLanguageAndTheLastVersion) {
    session.language = 'g';
    // The blanks at the ends are trimmed and the inner one is encoded, so " v 3 " is sent as
    // "v%203".
    session.program.InfoVersion = " v 3 ";
    Message().onlineCheck();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(body, "lang=g&version=v%203");
    EXPECT_EQ(agent, "Tramel2.00 (18.10.2001)");
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].options.cancelCaption, "&schliessen");
    EXPECT_EQ(prompter.asked[0].options.title, "Online-Nachricht von MARQUIL-Software...");
}

// The four rows share one object and one settings file, and what they leave behind is checked once
// more after the loop.
TEST_F(OnlineMessageTest, AFailedOrEmptyAnswerChangesNothingAndTheFailureIsLogged) {
    struct Case {
        const char* name;
        int status;
        std::string reply;
        const char* logged;  // part of the note; nullptr: none
    } cases[] = {
        {"an empty reply", 200, "", nullptr},
        {"a server error", 500, "id\nv2\nhttp://l/\nText", "500"},
        {"a reply too large", 200, std::string(OnlineMessage::kMaxReplyBytes + 1, 'x'), "onlineCheck"},
        {"a reply without text", 200, "id\nv1\nhttp://l/\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        status = c.status;
        reply = c.reply;
        Message().onlineCheck();
        EXPECT_FALSE(InfoTxtExists());
        EXPECT_TRUE(prompter.asked.empty());
        // This holds for the last row too, although its version is stored: the callback reports a
        // kept message, not a changed setting.
        EXPECT_EQ(stored, 0);
        if (c.logged) {
            // An assertion that ends the test, because notes[0] is read next.
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_NE(notes[0].find(c.logged), std::string::npos) << notes[0];
        } else {
            EXPECT_TRUE(notes.empty());
        }
    }
    // Each row did reach the service. None left an "info.txt" of today, which would have held off
    // the row after it.
    EXPECT_EQ(requests, 4);
    EXPECT_EQ(Stored().InfoVersion, "v1");  // the reply without text still had a version
}

TEST_F(OnlineMessageTest, AServiceThatNeverAnswersIsGivenUpAtTheTimeLimit) {
    // A server of its own is needed, because the fixture's handler answers at once. This one reads
    // the request and then stalls.
    test::ScriptedServer silent({test::ScriptedServer::Read(), test::ScriptedServer::Stall()});
    session.program.InfoService = silent.Url("/msg");
    // Must come before the first Message(), which copies the limit into the context.
    timeLimit = std::chrono::milliseconds(200);
    Message().onlineCheck();
    ExpectNothingKeptOrShown();
    EXPECT_EQ(notes, std::vector<std::string>{"onlineCheck no answer within 200 ms"});
    // Giving up must also free the loader, since a check does not start while it is busy.
    EXPECT_FALSE(Engine().SingleFileLoader().Busy());
}

// The rows without a usable address come first, while there is no "info.txt", so that the address
// alone explains why nothing is asked.
TEST_F(OnlineMessageTest, NothingIsAskedWithoutAWebAddressOrWhenAMessageCameToday) {
    struct Case {
        const char* name;
        std::string service;  // "msg": the local service
        int infoTxtAgeHours;  // -1: no info.txt
        int asks;
    } cases[] = {
        {"no service address", "", -1, 0},
        {"not a web address", "ftp://127.0.0.1/msg", -1, 0},
        {"a message came today", "msg", 0, 0},
        {"the last message came yesterday", "msg", 25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests = 0;
        session.program.InfoService = c.service == "msg" ? Url("/msg") : c.service;
        if (c.infoTxtAgeHours >= 0) {
            const fs::path info = tmp.Write("program/info.txt", "http://old/\r\nOld news\r\n");
            // The file is dated back from its own time stamp. With 25 hours it falls before
            // today's midnight at any time of day, even on a day that the end of summer time
            // stretches to 25 hours; 24 would not be enough then.
            fs::last_write_time(info, fs::last_write_time(info) - std::chrono::hours(c.infoTxtAgeHours));
        }
        Message().onlineCheck();
        EXPECT_EQ(requests, c.asks);
    }
    // Notes are gathered over all four rows. Having no address, or having today's message already,
    // is no failure and leaves none.
    EXPECT_EQ(notes.size(), 1u);  // the address that is not a web address
}

// The first row has a connection in use and no auto-close, so only the closing window can explain
// its result. The second and third differ in inUse alone, which shows that auto-close suppresses
// the message only once no connection is left.
TEST_F(OnlineMessageTest, AMessageIsShownOnlyWhileTheProgramGoesOn) {
    struct Case {
        const char* name;
        bool closing, autoClose;
        int inUse;
        bool shown;
    } cases[] = {
        {"the main window is closing", true, false, 1, false},
        {"auto-close after the last connection", false, true, 0, false},
        {"auto-close while connections run", false, true, 1, true},
        {"no auto-close", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that shows its message also writes this file, and the next row would then not ask.
        fs::remove(tmp.path() / "program/info.txt");
        prompter.asked.clear();
        closing = c.closing;
        session.config.AutoClose = c.autoClose;
        inUse = c.inUse;
        Message().onlineCheck();
        EXPECT_EQ(prompter.asked.size(), c.shown ? 1u : 0u);
        // A message that was not shown is not kept either, so it does not count as today's message
        // at the next check.
        EXPECT_EQ(InfoTxtExists(), c.shown);
    }
}

TEST_F(OnlineMessageTest, TheCheckDoesNotStartWhileTheLoaderIsBusy) {
    // The timer fires inside the event loop that loadStreamFromNet runs while it waits, so the
    // check is called in the middle of a load. Setting released afterwards lets "/slow" answer
    // without its five seconds.
    QTimer::singleShot(0, [&] {
        Message().onlineCheck();
        released = true;
    });
    EXPECT_EQ(Engine().SingleFileLoader().loadStreamFromNet(Url("/slow"), "", ""), "slow");
    // Shows that the timer did fire during the load; without this, the count of 0 below would
    // prove nothing.
    EXPECT_TRUE(released);
    EXPECT_EQ(requests, 0);
}

TEST_F(OnlineMessageTest, ShowInfotextShowsTheKeptMessageAgain) {
    EXPECT_FALSE(Message().HasKeptMessage());
    EXPECT_FALSE(Message().InfoTextButtonClick());
    // An empty file tells the two methods apart: HasKeptMessage goes by the file being there,
    // while InfoTextButtonClick needs a text to show.
    tmp.Write("program/info.txt", "");
    EXPECT_TRUE(Message().HasKeptMessage());
    EXPECT_FALSE(Message().InfoTextButtonClick());
    tmp.Write("program/info.txt", "javascript:x\r\nfirst\r\nsecond\r\n");
    EXPECT_TRUE(Message().InfoTextButtonClick());
    ASSERT_EQ(prompter.asked.size(), 1u);
    // The line end that closes the file is not part of the text, so it is gone here.
    EXPECT_EQ(prompter.asked[0].text, "first\r\nsecond");
    EXPECT_EQ(prompter.asked[0].options.link, "");
    EXPECT_EQ(requests, 0);
}

// The engine starts the check at the first data of its run and never again in that run, even when the
// service sent no text to keep (so that nothing else stops a second check).
TEST_F(OnlineMessageTest, ASecondDownloadInTheSameRunDoesNotAskAgain) {
    reply = "id\nv5\nhttp://l/\n";
    session.config.Cache = false;
    EngineSurroundings surroundings{view, runEnd, prompter, frames, logins};
    surroundings.diagnosticsLog = tmp.path() / "diagnostics.log";
    int starts = 0;
    surroundings.startOnlineCheck = [this, &starts] {
        ++starts;
        // The first call comes from inside the run, when the engine set up below is in place, so
        // the message gets that engine's loader.
        Message().Start();
    };
    engine.emplace(session, std::move(surroundings));
    for (const char* file : {"/f1", "/f2"}) {
        Engine().Queue(ParseLinkEntry("\"" + Url(file) + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;0;0"));
        ASSERT_TRUE(RunToEnd());
        // The check may still be on its way when the download has ended, so the test waits for the
        // request. For "/f2" the count is 1 already, and it is starts that shows no second check
        // began.
        EXPECT_TRUE(test::RunUntil([this] { return requests == 1; })) << file;
        EXPECT_EQ(starts, 1) << file;
    }
    EXPECT_EQ(Stored().InfoVersion, "v5");
    EXPECT_TRUE(prompter.asked.empty());
}

// Nobody would read the message of a run from a script: the headless mode never asks the service.
TEST(OnlineMessageHeadlessTest, AHeadlessImportNeverAsksTheService) {
    test::EnsureApplication();
    test::TempDir tmp;
    // Both folders must be redirected before the Session is made, so that it reads the settings
    // written below and keeps its data inside tmp.
    test::ScopedEnv configHome{"XDG_CONFIG_HOME", tmp.dir() + "config"};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", tmp.dir() + "data"};
    std::atomic<int> asked{0};
    httplib::Server server;
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>page</body></html>", "text/html");
    });
    server.Post("/msg", [&asked](const httplib::Request&, httplib::Response& res) {
        ++asked;
        // A full reply with version, link and text: had the run asked, there would be a message to
        // keep in "info.txt".
        res.set_content("id\nv1\nhttp://l/\nNews", "text/plain");
    });
    test::ServerThread running(server);
    const std::string site = "http://127.0.0.1:" + std::to_string(running.port()) + "/";
    // Written only now, because the address contains the port of the running server.
    tmp.Write("config/Marquil/Tramel.ini", "[config]\r\nInfoService=" + site + "msg\r\n");
    tmp.Write("site.trc", "[config]\r\nDir=" + tmp.dir() + "dl/\r\nTransferPause=0\r\nCache=0\r\n");
    Session session(ParseCommandLine({tmp.dir() + "site.trc", "/import", site}));
    std::ostringstream err;
    EXPECT_EQ(RunHeadlessImport(session, err), kAllSaved) << err.str();
    EXPECT_EQ(session.program.InfoService, site + "msg");  // the run knew where to ask
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(fs::exists(tmp.path() / "data/Tramel/info.txt"));
}

}  // namespace
}  // namespace tramel
