#include "engine/WorkLists.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/LinkEntry.h"
#include "engine/TodoFile.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using Lines = std::deque<std::string>;

TEST(WorkListsTest, AddAndInsert) {
    WorkLists lists;
    listeadd(lists, "b");
    listeinsert(lists, 0, "a");
    listeinsert(lists, 99, "c");
    listeinsert(lists, 1, "a2");
    EXPECT_EQ(lists.liste, (Lines{"a", "a2", "b", "c"}));
    todolistadd(lists, "y");
    todolistinsert(lists, 0, "x");
    EXPECT_EQ(lists.todolist, (Lines{"x", "y"}));
}

// Each operation from lists holding "w" waiting (one entry of the run) and "d" deferred (one entry).
TEST(WorkListsTest, EachOperationMovesItsEntryAndItsCounters) {
    struct Case {
        const char* name;
        std::function<void(WorkLists&)> operation;
        Lines liste, todolist;
        int work, todo, finished;
    } cases[] = {
        {"queue", [](WorkLists& l) { l.Queue("n"); }, {"w", "n"}, {"d"}, 2, 1, 0},
        {"queue first", [](WorkLists& l) { l.Queue("n", true); }, {"n", "w"}, {"d"}, 2, 1, 0},
        {"defer", [](WorkLists& l) { l.Defer("n"); }, {"w"}, {"d", "n"}, 1, 2, 0},
        {"defer first", [](WorkLists& l) { l.Defer("n", true); }, {"w"}, {"n", "d"}, 1, 2, 0},
        {"resume", [](WorkLists& l) { l.Resume("n"); }, {"w", "n"}, {"d"}, 2, 0, 0},
        {"defer from run", [](WorkLists& l) { l.DeferFromRun("n"); }, {"w"}, {"d", "n"}, 0, 2, 0},
        {"finish", [](WorkLists& l) { l.Finish(); }, {"w"}, {"d"}, 1, 1, 1},
        {"drop", [](WorkLists& l) { l.Drop(); }, {"w"}, {"d"}, 0, 1, 0},
        {"add finished", [](WorkLists& l) { l.AddFinished(); }, {"w"}, {"d"}, 2, 1, 1},
        {"count todo file", [](WorkLists& l) { l.CountTodoFile(3); }, {"w"}, {"d"}, 1, 4, 0},
        {"forget deferred", [](WorkLists& l) { l.ForgetDeferred(); }, {"w"}, {"d"}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkLists lists;
        lists.Queue("w");
        lists.Defer("d");
        c.operation(lists);
        EXPECT_EQ(lists.liste, c.liste);
        EXPECT_EQ(lists.todolist, c.todolist);
        EXPECT_EQ(lists.WorkCount(), c.work);
        EXPECT_EQ(lists.TodoCount(), c.todo);
        EXPECT_EQ(lists.FinishedCount(), c.finished);
    }
}

TEST(WorkListsTest, TakingDropsLinesWithoutAKnownScheme) {
    WorkLists lists;
    lists.Queue("mailto:a@b");
    lists.Queue("\"HTTPS://h/x\";;;\"/dl/\"");
    EXPECT_EQ(TakeEntry(lists), std::nullopt);
    EXPECT_EQ(lists.WorkCount(), 1);
    EXPECT_EQ(TakeEntry(lists), "\"HTTPS://h/x\";;;\"/dl/\"");
    EXPECT_EQ(lists.WorkCount(), 1);
    EXPECT_TRUE(lists.liste.empty());
}

TEST(WorkListsTest, DeferringAndResumingMoveLinesWithTheirCounters) {
    WorkLists lists;
    for (int i = 0; i < 3; ++i) lists.Finish();
    lists.Queue("a");
    lists.Queue("b");
    EXPECT_EQ(lists.WorkCount(), 2);
    DeferWaitingEntries(lists);
    EXPECT_TRUE(lists.liste.empty());
    EXPECT_EQ(lists.todolist, (Lines{"a", "b"}));
    EXPECT_EQ(lists.WorkCount(), 0);
    EXPECT_EQ(lists.TodoCount(), 2);
    EXPECT_TRUE(lists.hold);

    lists.Queue("c");
    EXPECT_EQ(MoveTodolistToListe(lists), 2);
    EXPECT_EQ(lists.liste, (Lines{"c", "a", "b"}));
    EXPECT_EQ(lists.WorkCount(), 3);
    EXPECT_EQ(lists.FinishedCount(), 3);
    EXPECT_EQ(lists.TodoCount(), 0);
    EXPECT_FALSE(lists.hold);
}

class TodoFileTest : public ::testing::Test {
protected:
    test::TempDir home;
    std::string dl = home.dir() + "dl/";
    SecretStore secrets{home.path() / "key" / "tramel.key"};
    WorkLists lists;

    void SetUp() override { fs::create_directories(dl); }
    std::string TodoText() const { return home.Read("dl/todo.lst"); }
    std::string Entry(const std::string& address, const std::string& target) const {
        TLinkEntry e;
        e.address = address;
        e.target = target;
        e.level = 1;
        return WriteLinkEntry(e);
    }
};

TEST_F(TodoFileTest, ClosingAppendsTheDeferredLinesWithCrLf) {
    home.Write("dl/todo.lst", "old\r\n");
    todolistadd(lists, Entry("http://h/a", dl));
    todolistadd(lists, Entry("http://h/b", dl + "b.htm"));
    ASSERT_TRUE(AppendTodoFile(lists, dl, secrets));
    EXPECT_TRUE(lists.todolist.empty());
    EXPECT_EQ(TodoText(),
              "old\r\n" + Entry("http://h/a", dl) + "\r\n" + Entry("http://h/b", dl + "b.htm") + "\r\n");
}

TEST_F(TodoFileTest, LinesStayWhenTheFileCannotBeWritten) {
    todolistadd(lists, Entry("http://h/a", dl));
    EXPECT_FALSE(AppendTodoFile(lists, home.dir() + "missing/dir/", secrets));
    EXPECT_EQ(lists.todolist.size(), 1u);
}

TEST_F(TodoFileTest, PasswordsNeverReachTheFileAndComeBackOnResume) {
    std::string withLogin = Entry("joe:s3cr;et|http://h/private/", dl + "p/");
    lists.Defer(withLogin);
    lists.Defer(Entry("http://h/open", dl));
    ASSERT_TRUE(AppendTodoFile(lists, dl, secrets));
    std::string text = TodoText();
    EXPECT_EQ(text.find("s3cr"), std::string::npos);
    EXPECT_NE(text.find("\"joe:enc:"), std::string::npos);

    auto refused = ResumeDeferredWork(lists, dl, secrets);
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(lists.liste, (Lines{withLogin, Entry("http://h/open", dl)}));
    EXPECT_EQ(ParseLinkEntry(lists.liste[0]).address, "joe:s3cr;et|http://h/private/");
    EXPECT_EQ(lists.WorkCount(), 2);
    EXPECT_EQ(lists.TodoCount(), 0);
    EXPECT_FALSE(fs::exists(dl + "todo.lst"));
}

TEST_F(TodoFileTest, PlainLoginsOfOlderFilesAreStillRead) {
    std::string plain = Entry("joe:pw|http://h/x", dl);
    home.Write("dl/todo.lst", plain + "\r\n");
    lists.todoPending = true;
    lists.CountTodoFile(1);
    EXPECT_EQ(CountTodoLines(dl), 1);
    EXPECT_TRUE(LoadTodoFile(lists, dl, secrets).empty());
    EXPECT_EQ(lists.liste, (Lines{plain}));
    EXPECT_FALSE(lists.todoPending);
    EXPECT_TRUE(fs::exists(dl + "todo.lst"));  // start-up deletes it itself at the end
}

TEST_F(TodoFileTest, AProtectedPasswordThatCannotBeOpenedLeavesTheLoginOut) {
    std::string line = Entry("joe:pw|http://h/x", dl);
    std::string stored = ProtectLogin(line, secrets);
    SecretStore otherUser{home.path() / "other" / "tramel.key"};
    EXPECT_EQ(ParseLinkEntry(RevealLogin(stored, otherUser)).address, "http://h/x");
    EXPECT_EQ(RevealLogin(stored, secrets), line);
    EXPECT_EQ(ProtectLogin(Entry("http://h/x", dl), secrets), Entry("http://h/x", dl));
}

TEST_F(TodoFileTest, TargetsOutsideTheDownloadDirectoryAreRefused) {
    std::string good = Entry("http://h/ok", dl + "imp/");
    home.Write("dl/todo.lst", Entry("http://h/up", dl + "../evil.htm") + "\r\n" + good + "\r\n\r\n" +
                                  Entry("http://h/abs", "/etc/cron.d/x") + "\r\n" +
                                  Entry("http://h/rel", "imp/x.htm") + "\r\n" +
                                  // checked whole it stays inside; the system call would see "dl/../outside"
                                  Entry("http://h/nul", dl + std::string("../outside\0/../dl/x.html", 24)) +
                                  "\r\n");
    lists.CountTodoFile(5);
    auto refused = ResumeDeferredWork(lists, dl, secrets);
    ASSERT_EQ(refused.size(), 4u);
    EXPECT_NE(refused[3].find("outside the download directory"), std::string::npos);
    EXPECT_NE(refused[0].find("../evil.htm"), std::string::npos);
    EXPECT_NE(refused[0].find("outside the download directory"), std::string::npos);
    EXPECT_NE(refused[1].find("/etc/cron.d/x"), std::string::npos);
    EXPECT_EQ(lists.liste, (Lines{good}));
    EXPECT_EQ(lists.WorkCount(), 1);
    EXPECT_EQ(lists.TodoCount(), 0);
}

TEST_F(TodoFileTest, ResumingPrefersTheListInMemory) {
    home.Write("dl/todo.lst", Entry("http://h/file", dl) + "\r\n");
    todolistadd(lists, "mem");
    lists.hold = true;
    EXPECT_TRUE(ResumeDeferredWork(lists, dl, secrets).empty());
    EXPECT_EQ(lists.liste, (Lines{"mem"}));
    EXPECT_FALSE(lists.hold);
    EXPECT_TRUE(fs::exists(dl + "todo.lst"));

    WorkLists none;
    EXPECT_TRUE(ResumeDeferredWork(none, home.dir() + "nowhere/", secrets).empty());
    EXPECT_TRUE(none.liste.empty());
}

}  // namespace
}  // namespace tramel
