// The main window's commands on an engine built by the composition root: the two closing questions and
// what closing keeps, the connection limit, cancel and retry of connections, the todo list.
#include "startup/MainCommands.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/LinkEntry.h"
#include "engine/Scheduler.h"
#include "engine/TodoFile.h"
#include "startup/EngineOnTempDir.h"
#include "support/ServerThread.h"

namespace tramel {
namespace {

using namespace std::chrono_literals;

// "/slow<n>" keeps its connection busy until the test lets go (at most a few seconds).
class SlowSite {
public:
    SlowSite() {
        server_.Get(R"(/slow\d)", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 300 && !released_; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("s", "text/plain");
        });
        running_.emplace(server_);
    }
    ~SlowSite() { Release(); }
    // Every request is answered at once from now on.
    void Release() { released_ = true; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(running_->port()) + path;
    }

private:
    // Written by the test's thread and read by the handlers on the server's threads, hence atomic.
    // It is declared first so that it outlives the server whose handlers read it.
    std::atomic<bool> released_ = false;
    httplib::Server server_;
    std::optional<test::ServerThread> running_;
};

class MainCommandsTest : public test::EngineOnTempDir, public testing::Test {
protected:
    // The engine belongs to a base class and would otherwise outlive the members below. Resetting
    // it here ends it while site still exists for transfers that are open.
    ~MainCommandsTest() override { engine.reset(); }

    TLinkEntry Entry(const std::string& path) {
        return ParseLinkEntry("\"" + site.Url(path) + "\";;;\"" + tmp.dir() + "site/\";0;1;0;;0;0");
    }
    // Created on the first call and reused afterwards, so a test can still change the session's
    // settings before its first command.
    MainCommands& Commands() {
        if (!commands) commands.emplace(session, Engine(), prompter);
        return *commands;
    }
    // Starts three transfers that stay running.
    void StartThree() {
        // Three connections for three links, so none of them has to wait for a free one.
        session.config.Connections = 3;
        for (const char* path : {"/slow1", "/slow2", "/slow3"}) Engine().Queue(Entry(path));
        Engine().Scheduling().loadlist();
        ASSERT_EQ(Engine().Scheduling().ConnectionsInUse(), 3);
    }

    SlowSite site;
    std::optional<MainCommands> commands;
};

TEST_F(MainCommandsTest, ClosingWithWaitingEntriesAsksWhatToDoWithThem) {
    struct Case {
        const char* name;
        int answer;
        bool closes;
        size_t deferred, waiting;
        bool hold;
    } cases[] = {{"&save", mrYes, false, 2, 0, true},
                 {"&delete list", mrNo, true, 0, 2, true},
                 {"cancel", mrCancel, false, 0, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine and one session, so the entries and the hold left by the
        // previous case have to go first.
        session.lists = WorkLists();
        prompter.asked.clear();
        session.lists.hold = true;  // nothing starts: the entries wait
        for (const char* path : {"/slow1", "/slow2"}) Engine().Queue(Entry(path));
        // Switched off again, so that a hold found at the end can only come from FormCloseQuery.
        session.lists.hold = false;
        prompter.answers = {c.answer};
        EXPECT_EQ(Commands().FormCloseQuery(), c.closes);
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text,
                  "There are files in the todo-list!\r\nPut them down for later download?");
        EXPECT_EQ(prompter.asked[0].options.yesCaption, "&save");
        EXPECT_EQ(prompter.asked[0].options.noCaption, "&delete list");
        EXPECT_EQ(session.lists.todolist.size(), c.deferred);
        EXPECT_EQ(session.lists.liste.size(), c.waiting);
        EXPECT_EQ(session.lists.hold, c.hold);
    }
}

TEST_F(MainCommandsTest, SavingWaitingEntriesKeepsTheWindowAndTheNextCloseClosesAtOnce) {
    session.lists.hold = true;
    Engine().Queue(Entry("/slow1"));
    session.lists.hold = false;
    prompter.answers = {mrYes};
    EXPECT_FALSE(Commands().FormCloseQuery());
    // The only scripted answer is used up by now; the count of one question below proves that this
    // second call asked nothing, as liste is empty after the saving.
    EXPECT_TRUE(Commands().FormCloseQuery());
    EXPECT_EQ(prompter.asked.size(), 1u);
    Commands().FormClose();
    EXPECT_NE(tmp.Read("todo.lst").find(site.Url("/slow1")), std::string::npos);
}

// "&save" while transfers run promises that they are loaded later: todo.lst holds every one of them
// when the window closes, although their aborted transfers have not reported back yet.
TEST_F(MainCommandsTest, SavingRunningTransfersPutsEveryOneIntoTodoFileAtOnce) {
    StartThree();
    prompter.answers = {mrYes};
    // The same answer refuses the close when entries merely wait, but allows it when transfers are
    // running.
    ASSERT_TRUE(Commands().FormCloseQuery());
    EXPECT_EQ(prompter.asked[0].text,
              "There are files loading!\r\nCancel download and put them down for later download?");
    Commands().FormClose();
    const std::string todo = tmp.Read("todo.lst");
    for (const char* path : {"/slow1", "/slow2", "/slow3"})
        EXPECT_NE(todo.find(site.Url(path)), std::string::npos) << path;
    // When the aborted transfers report back, none is kept twice.
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(session.lists.todolist.empty());
    EXPECT_EQ(session.lists.TodoCount(), 3);
}

TEST_F(MainCommandsTest, DeletingTheListWhileTransfersRunClosesWithoutKeepingThem) {
    StartThree();
    prompter.answers = {mrNo};
    ASSERT_TRUE(Commands().FormCloseQuery());
    EXPECT_TRUE(session.lists.hold);
    Commands().FormClose();
    EXPECT_EQ(tmp.Read("todo.lst"), "");
}

TEST_F(MainCommandsTest, ConnectionLimitStaysWithinOneAndFifty) {
    struct Case {
        int from;
        bool add;
        int to;
    } cases[] = {{50, true, 50}, {49, true, 50}, {1, false, 1}, {2, false, 1}, {5, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.add ? " +" : " -"));
        session.config.Connections = c.from;
        // The start value was written straight into the configuration, so the engine has to be
        // told before the click changes it by one.
        Engine().SettingsChanged();
        EXPECT_EQ(c.add ? Commands().addConnectionClick() : Commands().removeConnectionClick(), c.to);
        EXPECT_EQ(session.config.Connections, c.to);
        EXPECT_EQ(Engine().Scheduling().Limit(), c.to);
    }
}

TEST_F(MainCommandsTest, CancelOfThreeRowsDefersAllThreeWhenAbortedLinksAreSaved) {
    session.config.SaveAborteds = true;
    StartThree();
    Commands().ListviewCancelClick({1, 2, 3});
    EXPECT_EQ(session.lists.todolist.size(), 3u);
    // Lets the aborted transfers report back; the size checked again after it shows that none of
    // them is deferred a second time.
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(session.lists.todolist.size(), 3u);
    EXPECT_EQ(session.lists.WorkCount(), 0);
}

TEST_F(MainCommandsTest, RetryRestartsTheGivenSlotOnly) {
    StartThree();
    // StartThree() has already recorded starts, so the wait below looks for one more than this
    // number instead of for any start at all.
    const int before = static_cast<int>(view.started.size());
    Commands().ListviewRetryClick(2);
    ASSERT_TRUE(test::RunUntil([&] { return static_cast<int>(view.started.size()) > before; }, 5000));
    EXPECT_EQ(view.started.back(), 2);
    EXPECT_EQ(view.pictures[2].front(), StatePicture::Retried);
    EXPECT_TRUE(view.pictures[1].empty() || view.pictures[1].front() != StatePicture::Retried);
}

// The file stays while its work runs (a crash loses nothing) and closing writes back what is left.
TEST_F(MainCommandsTest, ProcessingTheTodoListLoadsTheFileAndClosingWritesBackWhatIsLeft) {
    session.config.Connections = 1;
    Engine();
    Commands().processtodolist1Click();  // nothing deferred, no file: nothing happens
    EXPECT_TRUE(session.lists.liste.empty());
    tmp.Write("todo.lst",
              WriteLinkEntry(Entry("/slow1")) + "\r\n" + WriteLinkEntry(Entry("/slow2")) + "\r\n");
    session.lists.CountTodoFile(2);
    session.lists.todoPending = true;
    EXPECT_TRUE(Commands().HasTodo());
    Commands().processtodolist1Click();
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / "todo.lst"));
    EXPECT_FALSE(session.lists.todoPending);
    EXPECT_EQ(session.lists.WorkCount(), 2);
    EXPECT_EQ(Engine().Scheduling().ConnectionsInUse(), 1);
    Commands().processtodolist1Click();  // the file's work is in the run already
    EXPECT_EQ(session.lists.WorkCount(), 2);

    prompter.answers = {mrYes};  // "&save" for the one waiting
    EXPECT_FALSE(Commands().FormCloseQuery());
    Commands().FormClose();
    EXPECT_EQ(CountTodoLines(tmp.dir()), 1);
    EXPECT_NE(tmp.Read("todo.lst").find("/slow2"), std::string::npos);
}

// A run that did all the work of the loaded file leaves none of it for the next start.
TEST_F(MainCommandsTest, ClosingAfterTheLoadedWorkIsDoneRemovesTheFile) {
    tmp.Write("todo.lst", WriteLinkEntry(Entry("/slow1")) + "\r\n");
    Commands().processtodolist1Click();
    site.Release();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(session.lists.FinishedCount(), 1);
    Commands().FormClose();
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "todo.lst"));
}

// "process todo-list" and "clear todo-list" act on the todo.lst of the directory the program started
// with, also after the configuration window changed the download directory.
TEST_F(MainCommandsTest, TheTodoCommandsUseTheDirectoryOfTheStart) {
    session.lists.todoDir = tmp.dir();
    session.downloadDir = tmp.dir() + "elsewhere/";
    tmp.Write("todo.lst", WriteLinkEntry(Entry("/slow1")) + "\r\n");
    session.lists.CountTodoFile(1);
    session.lists.todoPending = true;
    prompter.answers = {mrOk};
    Commands().cleartodolist1Click();
    EXPECT_EQ(prompter.asked[0].text, "Really clear the todo-list with 1 links?");
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "todo.lst"));

    tmp.Write("todo.lst", WriteLinkEntry(Entry("/slow2")) + "\r\n");
    session.lists.CountTodoFile(1);
    session.lists.todoPending = true;
    Commands().processtodolist1Click();
    EXPECT_EQ(session.lists.WorkCount(), 1);
    EXPECT_FALSE(session.lists.todoPending);
}

TEST_F(MainCommandsTest, ClearingTheTodoListAsksFirst) {
    session.lists.Defer(Entry("/slow1"));
    session.lists.Defer(Entry("/slow2"));
    // The answers are used in order: the first click is cancelled and keeps both links, the second
    // is confirmed and empties the list.
    prompter.answers = {mrCancel, mrOk};
    Commands().cleartodolist1Click();
    EXPECT_EQ(session.lists.todolist.size(), 2u);
    EXPECT_EQ(prompter.asked[0].text, "Really clear the todo-list with 2 links?");
    Commands().cleartodolist1Click();
    EXPECT_TRUE(session.lists.todolist.empty());
    EXPECT_EQ(session.lists.TodoCount(), 0);
    EXPECT_EQ(view.status, "0/0");
}

}  // namespace
}  // namespace tramel
