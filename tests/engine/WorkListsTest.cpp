#include "engine/WorkLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/FinishedList.h"
#include "engine/LinkEntry.h"
#include "engine/TodoFile.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;
using Lines = std::deque<std::string>;

// An entry known by its address alone.
TLinkEntry At(const std::string& address) {
    TLinkEntry e;
    e.address = address;
    return e;
}

// Reduces a list to its addresses in order, so that a position can be checked against a short
// literal.
Lines Addresses(const std::deque<TLinkEntry>& list) {
    Lines addresses;
    for (const TLinkEntry& e : list) addresses.push_back(e.address);
    return addresses;
}

TEST(WorkListsTest, AddAndInsert) {
    WorkLists lists;
    listeadd(lists, At("b"));
    listeinsert(lists, 0, At("a"));
    // Index 99 lies past the end, so the entry is appended: "a", "b" becomes "a", "b", "c". The
    // next insert at 1 then puts "a2" between "a" and "b".
    listeinsert(lists, 99, At("c"));
    listeinsert(lists, 1, At("a2"));
    EXPECT_EQ(Addresses(lists.liste), (Lines{"a", "a2", "b", "c"}));
    todolistadd(lists, At("y"));
    todolistinsert(lists, 0, At("x"));
    EXPECT_EQ(Addresses(lists.todolist), (Lines{"x", "y"}));
}

// Each operation from lists holding "w" waiting (one entry of the run) and "d" deferred (one entry).
TEST(WorkListsTest, EachOperationMovesItsEntryAndItsCounters) {
    struct Case {
        const char* name;
        std::function<void(WorkLists&)> operation;
        Lines liste, todolist;
        int work, todo, finished;
    } cases[] = {
        {"queue", [](WorkLists& l) { l.Queue(At("n")); }, {"w", "n"}, {"d"}, 2, 1, 0},
        {"queue first", [](WorkLists& l) { l.Queue(At("n"), true); }, {"n", "w"}, {"d"}, 2, 1, 0},
        {"defer", [](WorkLists& l) { l.Defer(At("n")); }, {"w"}, {"d", "n"}, 1, 2, 0},
        {"defer first", [](WorkLists& l) { l.Defer(At("n"), true); }, {"w"}, {"n", "d"}, 1, 2, 0},
        {"resume", [](WorkLists& l) { l.Resume(At("n")); }, {"w", "n"}, {"d"}, 2, 0, 0},
        {"defer from run", [](WorkLists& l) { l.DeferFromRun(At("n")); }, {"w"}, {"d", "n"}, 0, 2, 0},
        {"finish", [](WorkLists& l) { l.Finish(); }, {"w"}, {"d"}, 1, 1, 1},
        {"drop", [](WorkLists& l) { l.Drop(); }, {"w"}, {"d"}, 0, 1, 0},
        {"add finished", [](WorkLists& l) { l.AddFinished(); }, {"w"}, {"d"}, 2, 1, 1},
        {"count todo file", [](WorkLists& l) { l.CountTodoFile(3); }, {"w"}, {"d"}, 1, 4, 0},
        {"forget deferred", [](WorkLists& l) { l.ForgetDeferred(); }, {"w"}, {"d"}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh lists for each case. The two calls below set the counters to 1 in the run, 1
        // deferred and 0 finished, the values from which the table's numbers start.
        WorkLists lists;
        lists.Queue(At("w"));
        lists.Defer(At("d"));
        c.operation(lists);
        EXPECT_EQ(Addresses(lists.liste), c.liste);
        EXPECT_EQ(Addresses(lists.todolist), c.todolist);
        EXPECT_EQ(lists.WorkCount(), c.work);
        EXPECT_EQ(lists.TodoCount(), c.todo);
        EXPECT_EQ(lists.FinishedCount(), c.finished);
    }
}

// Each call looks at one entry. The first two drop theirs and return nothing, which lowers the
// count of the run from 3 to 1. The third hands out its entry and the count stays at 1, since an
// entry that has been taken still belongs to the run. An empty result therefore doesn't mean that
// the list is empty. Upper case in the scheme is accepted.
TEST(WorkListsTest, TakingDropsEntriesWithoutAKnownSchemeInTheirAddress) {
    WorkLists lists;
    lists.Queue(ParseLinkEntry("mailto:a@b"));
    lists.Queue(ParseLinkEntry("\"h/x.htm\";\"http://h/\";;\"/dl/\""));  // only the referer has one
    lists.Queue(ParseLinkEntry("\"HTTPS://h/x\";;;\"/dl/\""));
    EXPECT_EQ(TakeEntry(lists), std::nullopt);
    EXPECT_EQ(TakeEntry(lists), std::nullopt);
    EXPECT_EQ(lists.WorkCount(), 1);
    EXPECT_EQ(TakeEntry(lists), ParseLinkEntry("\"HTTPS://h/x\";;;\"/dl/\""));
    EXPECT_EQ(lists.WorkCount(), 1);
    EXPECT_TRUE(lists.liste.empty());
}

// The same work handed in by todo.lst and by the permanent links is let in once; each source may hand in
// its own work again (the permanent links processed twice in one session).
TEST(WorkListsTest, WorkJoinsOnceAcrossTheTwoSources) {
    auto entry = [](const std::string& address, const std::string& target) {
        TLinkEntry e = At(address);
        e.target = target;
        return e;
    };
    WorkLists lists;
    EXPECT_TRUE(lists.JoinsOnce(entry("http://h/a", "/dl/a.htm"), WorkSource::TodoFile));
    EXPECT_FALSE(lists.JoinsOnce(entry("joe:pw|http://h/a", "/dl/a.htm"), WorkSource::PermanentLinks));
    // Another target makes it other work, even at the same address.
    EXPECT_TRUE(lists.JoinsOnce(entry("http://h/a", "/dl/2nd/a.htm"), WorkSource::PermanentLinks));
    EXPECT_TRUE(lists.JoinsOnce(entry("http://h/a", "/dl/2nd/a.htm"), WorkSource::PermanentLinks));
    EXPECT_FALSE(lists.JoinsOnce(entry("http://h/a", "/dl/2nd/a.htm"), WorkSource::TodoFile));
    EXPECT_TRUE(lists.JoinsOnce(entry("http://h/a", "/dl/a.htm"), WorkSource::TodoFile));
}

TEST(WorkListsTest, DeferringAndResumingMoveEntriesWithTheirCounters) {
    WorkLists lists;
    // Finished entries are counted first, to show further down that deferring and resuming leave
    // their number at 3.
    for (int i = 0; i < 3; ++i) lists.Finish();
    lists.Queue(At("a"));
    lists.Queue(At("b"));
    EXPECT_EQ(lists.WorkCount(), 2);
    // Moves the two entries over in their order, takes them off the count of the run and sets
    // `hold`.
    DeferWaitingEntries(lists);
    EXPECT_TRUE(lists.liste.empty());
    EXPECT_EQ(Addresses(lists.todolist), (Lines{"a", "b"}));
    EXPECT_EQ(lists.WorkCount(), 0);
    EXPECT_EQ(lists.TodoCount(), 2);
    EXPECT_TRUE(lists.hold);

    lists.Queue(At("c"));
    // Returns the number of entries moved. They go behind "c", which was queued meanwhile, so the
    // run counts 1 + 2 = 3, and `hold` is cleared.
    EXPECT_EQ(MoveTodolistToListe(lists), 2);
    EXPECT_EQ(Addresses(lists.liste), (Lines{"c", "a", "b"}));
    EXPECT_EQ(lists.WorkCount(), 3);
    EXPECT_EQ(lists.FinishedCount(), 3);
    EXPECT_EQ(lists.TodoCount(), 0);
    EXPECT_FALSE(lists.hold);
}

// Gives each test its own home folder with a download directory, a secret store and empty lists.
// `home` has to stay the first member, because the paths of `dl` and `secrets` are built from it.
class TodoFileTest : public ::testing::Test {
protected:
    test::TempDir home;
    // Ends in a slash, because targets are formed by appending a name directly.
    std::string dl = home.dir() + "dl/";
    SecretStore secrets{home.path() / "key" / "tramel.key"};
    WorkLists lists;

    void SetUp() override { fs::create_directories(dl); }
    std::string TodoText() const { return home.Read("dl/todo.lst"); }
    TLinkEntry Entry(const std::string& address, const std::string& target) const {
        TLinkEntry e;
        e.address = address;
        e.target = target;
        // Level 1 is what the tests further down expect to read back for work that was not raised.
        e.level = 1;
        return e;
    }
    // The text of one entry without its line end; callers add the CR LF themselves.
    std::string Line(const std::string& address, const std::string& target) const {
        return WriteLinkEntry(Entry(address, target));
    }
};

// A page's children, the way the link follower makes them: one table object for all of them.
std::deque<TLinkEntry> Children(const std::string& dir, int count, const std::string& page = "p") {
    // Filled through this pointer before it is shared, then given to each child, so that tests can
    // tell by comparing pointers whether children read back still share one table.
    auto table = std::make_shared<EntryLinkTable>();
    for (int i = 0; i < count; ++i) {
        const std::string name = page + std::to_string(i) + ".htm";
        table->savelinks.push_back(name);
        // The semicolon and the space test the quoting, since a semicolon also separates the
        // fields of a line.
        table->pagelinks.push_back("a b;" + name);
        table->loadinglinks.push_back("http://h/" + name);
    }
    SharedLinkTable shared = std::move(table);
    std::deque<TLinkEntry> children;
    for (int i = 0; i < count; ++i) {
        TLinkEntry child;
        child.address = "http://h/" + page + std::to_string(i) + ".htm";
        child.target = dir + "site/";
        child.level = 1;
        child.linkTable = shared;
        children.push_back(child);
    }
    return children;
}

// Counts line ends, so a CR LF pair counts once and an unfinished last line doesn't count.
int LinesOf(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(TodoFileTest, ClosingWritesTheDeferredLinesWithCrLf) {
    todolistadd(lists, Entry("http://h/a", dl));
    todolistadd(lists, Entry("http://h/b", dl + "b.htm"));
    ASSERT_TRUE(SaveTodoFiles(lists, dl, secrets));
    // Once the file holds the entries, the list in memory is emptied; otherwise a second save
    // would write them again.
    EXPECT_TRUE(lists.todolist.empty());
    EXPECT_EQ(TodoText(), Line("http://h/a", dl) + "\r\n" + Line("http://h/b", dl + "b.htm") + "\r\n");
}

TEST_F(TodoFileTest, EntriesComeBackAsTheyWentAndChildrenOfAPageShareOneTable) {
    // The table holds a name with a space, an escaped name and an empty loading link, so that
    // reading back has to keep blanks and gaps in place.
    auto table = std::make_shared<const EntryLinkTable>(EntryLinkTable{
        {"a.htm", "b c.htm", "p.htm"}, {"a.htm", "b%20c.htm", "Z"}, {"http://h/a.htm", "", "x"}});
    std::deque<TLinkEntry> deferred;
    for (std::string name : {"a.htm", "b.htm"}) {
        TLinkEntry child = Entry("http://h/" + name, dl + name);
        child.levelExtra = "news";
        child.linkTable = table;
        deferred.push_back(child);
    }
    // Has no table but a login, a range and a freshness date, the fields that the two children
    // leave unset.
    TLinkEntry resumed = Entry("joe:pw|http://h/c.zip", dl + "c.zip");
    resumed.range = {true, false, 10, 20};
    resumed.freshness = "12/13/00 10:11:12";
    deferred.push_back(resumed);
    for (const TLinkEntry& entry : deferred) lists.Defer(entry);
    ASSERT_TRUE(SaveTodoFiles(lists, dl, secrets));
    EXPECT_TRUE(ResumeDeferredWork(lists, dl, secrets).empty());
    EXPECT_EQ(lists.liste, deferred);
    // Compares the pointers and not the contents: both children must hold the same object after
    // reading.
    EXPECT_EQ(lists.liste[0].linkTable, lists.liste[1].linkTable) << "one table read for both";
}

// The file grows with the entries and the tables, not with their product: each table stands once, and
// the start-up question counts entries, not table lines.
TEST_F(TodoFileTest, APageTableIsWrittenOnceForAllItsChildren) {
    // 300 children of one page, 2 of another and one entry without a table make 303 entries and
    // two tables. The file therefore has 303 + 2 = 305 lines, while CountTodoLines reports 303.
    std::deque<TLinkEntry> deferred = Children(dl, 300);
    for (TLinkEntry& other : Children(dl, 2, "q")) deferred.push_back(other);
    deferred.push_back(Entry("http://h/plain", dl));
    for (const TLinkEntry& entry : deferred) lists.Defer(entry);
    ASSERT_TRUE(SaveTodoFiles(lists, dl, secrets));

    const std::string text = TodoText();
    EXPECT_EQ(LinesOf(text), 303 + 2);
    // With the whole table on every child the file would hold 300 of these lines.
    EXPECT_LT(text.size(), 10 * WriteLinkEntry(deferred[0]).size());
    EXPECT_EQ(CountTodoLines(dl), 303);
    WorkLists next;
    // A start counts the file before loading it. Loading then moves the 303 from the deferred
    // count to that of the run, which leaves 0 deferred.
    next.CountTodoFile(303);
    EXPECT_TRUE(LoadTodoFile(next, dl, secrets).empty());
    EXPECT_EQ(next.liste, deferred);
    // Index 299 is the last child of the first page and 300 the first child of the second, so the
    // tables must change exactly there.
    EXPECT_EQ(next.liste[0].linkTable, next.liste[299].linkTable);
    EXPECT_NE(next.liste[0].linkTable, next.liste[300].linkTable);
    EXPECT_EQ(next.TodoCount(), 0);
    EXPECT_EQ(next.WorkCount(), 303);
}

// Files of earlier versions carry the whole table on every child; a later closing adds lines whose table
// numbers start again at 1 behind them. Each entry reads back with its own table.
TEST_F(TodoFileTest, FilesWithWholeTablesAndAppendedNumberedTablesReadBackAlike) {
    // Written with WriteLinkEntry, which puts the whole table on each line, as opposed to the
    // numbered tables that SaveTodoFiles writes.
    std::deque<TLinkEntry> earlier = Children(dl, 3, "old");
    std::string old;
    for (const TLinkEntry& entry : earlier) old += WriteLinkEntry(entry) + "\r\n";
    home.Write("dl/todo.lst", old);
    std::deque<TLinkEntry> first = Children(dl, 2, "one"), second = Children(dl, 2, "two");
    for (const TLinkEntry& entry : first) lists.Defer(entry);
    // These lists have not loaded the file, so both closings keep what is there and add their
    // lines behind it.
    ASSERT_TRUE(SaveTodoFiles(lists, dl, secrets));
    for (const TLinkEntry& entry : second) lists.Defer(entry);
    ASSERT_TRUE(SaveTodoFiles(lists, dl, secrets));

    std::deque<TLinkEntry> all = earlier;
    all.insert(all.end(), first.begin(), first.end());
    all.insert(all.end(), second.begin(), second.end());
    // 3 + 2 + 2 = 7 entries. With one line for each of the three tables the file has 10 lines.
    EXPECT_EQ(CountTodoLines(dl), 7);
    EXPECT_EQ(LinesOf(TodoText()), 7 + 3) << "the earlier children's table is written once now";
    EXPECT_TRUE(LoadTodoFile(lists, dl, secrets).empty());
    EXPECT_EQ(lists.liste, all);
}

// The loaded file is the one safe copy of the deferred work until closing has written what is left.
TEST_F(TodoFileTest, ALoadedFileStaysUntilClosingWritesWhatIsLeftOrRemovesIt) {
    // `left` is what the run defers before closing, and `file` what the next start must find. A
    // loaded file is replaced: "a" and "b" are read, "b" is put back, and only "b" remains. A file
    // that was not loaded belongs to work this run never saw, so its lines stay and "c" is added
    // behind them.
    struct Case {
        const char* name;
        bool loaded;
        Lines left, file;
    } cases[] = {
        {"loaded, some left", true, {"http://h/b"}, {"http://h/b"}},
        {"loaded, nothing left", true, {}, {}},
        {"not loaded, some deferred", false, {"http://h/c"}, {"http://h/a", "http://h/b", "http://h/c"}},
        {"not loaded, nothing deferred", false, {}, {"http://h/a", "http://h/b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkLists run;
        home.Write("dl/todo.lst", Line("http://h/a", dl) + "\r\n" + Line("http://h/b", dl) + "\r\n");
        run.CountTodoFile(2);
        if (c.loaded) {
            EXPECT_TRUE(ResumeDeferredWork(run, dl, secrets).empty());
            EXPECT_EQ(CountTodoLines(dl), 2) << "kept while the run goes on";
            EXPECT_TRUE(ResumeDeferredWork(run, dl, secrets).empty());
            EXPECT_EQ(run.liste.size(), 2u) << "not loaded a second time";
            // Stands for a run that has dealt with both loaded entries; only what `left` defers
            // again may reach the file.
            run.liste.clear();
        }
        for (const std::string& address : c.left) run.Defer(Entry(address, dl));
        ASSERT_TRUE(SaveTodoFiles(run, dl, secrets));
        EXPECT_TRUE(run.todolist.empty());
        // With nothing to keep, the file must be gone and not merely empty.
        EXPECT_EQ(fs::exists(dl + "todo.lst"), !c.file.empty());
        // Separate lists play the next start, since `run` remembers that it has loaded the file.
        WorkLists next;
        LoadTodoFile(next, dl, secrets);
        EXPECT_EQ(Addresses(next.liste), c.file);
    }
}

TEST_F(TodoFileTest, LoadingLeavesOutWhatThePermanentLinksOfThisStartQueued) {
    home.Write("dl/todo.lst",
               Line("http://h/daily", dl + "d.htm") + "\r\n" + Line("http://h/x", dl) + "\r\n");
    lists.CountTodoFile(2);
    TLinkEntry daily = Entry("http://h/daily", dl + "d.htm");
    // Notes the pair as work of the permanent links, which is what makes the loader pass over the
    // same line of the file. Queue alone puts it on the list.
    ASSERT_TRUE(lists.JoinsOnce(daily, WorkSource::PermanentLinks));
    lists.Queue(daily);
    EXPECT_TRUE(LoadTodoFile(lists, dl, secrets).empty());
    EXPECT_EQ(Addresses(lists.liste), (Lines{"http://h/daily", "http://h/x"}));
    // One queued entry and one loaded entry make 2. The line passed over leaves the deferred count
    // as well, which falls from 2 to 0.
    EXPECT_EQ(lists.WorkCount(), 2);
    EXPECT_EQ(lists.TodoCount(), 0);
}

// After the download directory was changed, the todo list of the start stays where it was, and work that
// saves into the new directory waits in the new directory's todo.lst, the only one that loads it.
TEST_F(TodoFileTest, WorkOfAChangedDownloadDirectoryWaitsInThatDirectory) {
    const std::string moved = home.dir() + "moved/";
    lists.todoDir = dl;
    lists.Defer(Entry("http://h/start", dl + "a/"));
    lists.Defer(Entry("http://h/new", moved + "b/"));
    ASSERT_TRUE(SaveTodoFiles(lists, moved, secrets));
    WorkLists start, later;
    LoadTodoFile(start, dl, secrets);
    LoadTodoFile(later, moved, secrets);
    EXPECT_EQ(Addresses(start.liste), (Lines{"http://h/start"}));
    EXPECT_EQ(Addresses(later.liste), (Lines{"http://h/new"}));
}

TEST_F(TodoFileTest, LinesStayWhenTheFileCannotBeWritten) {
    todolistadd(lists, Entry("http://h/a", dl));
    // A plain file takes the place of a parent folder, so the directory can't be made and the save
    // has to fail.
    home.Write("blocked", "a file where the download directory belongs");
    EXPECT_FALSE(SaveTodoFiles(lists, home.dir() + "blocked/dir/", secrets));
    // After a failed save the list is the only copy of the work, so the entry must still be in
    // memory.
    EXPECT_EQ(lists.todolist.size(), 1u);
}

// Work deferred before anything was saved finds no download directory yet: it is made.
TEST_F(TodoFileTest, AMissingDownloadDirectoryIsMadeForTheFile) {
    todolistadd(lists, Entry("http://h/a", dl));
    EXPECT_TRUE(SaveTodoFiles(lists, home.dir() + "missing/dir/", secrets));
    EXPECT_TRUE(lists.todolist.empty());
    EXPECT_EQ(CountTodoLines(home.dir() + "missing/dir/"), 1);
}

TEST_F(TodoFileTest, PasswordsNeverReachTheFileAndComeBackOnResume) {
    // The password contains a semicolon, so it also tests that a field separator within a login
    // survives the way to the file and back.
    TLinkEntry withLogin = Entry("joe:s3cr;et|http://h/private/", dl + "p/");
    lists.Defer(withLogin);
    lists.Defer(Entry("http://h/open", dl));
    ASSERT_TRUE(SaveTodoFiles(lists, dl, secrets));
    std::string text = TodoText();
    EXPECT_EQ(text.find("s3cr"), std::string::npos);
    // The user name stays readable and only the password is replaced by its protected form.
    EXPECT_NE(text.find("\"joe:enc:"), std::string::npos);

    auto refused = ResumeDeferredWork(lists, dl, secrets);
    EXPECT_TRUE(refused.empty());
    // The same secret store opens the password again, so the entry equals the one that was
    // deferred.
    EXPECT_EQ(lists.liste, (std::deque<TLinkEntry>{withLogin, Entry("http://h/open", dl)}));
    EXPECT_EQ(lists.liste[0].address, "joe:s3cr;et|http://h/private/");
    EXPECT_EQ(lists.WorkCount(), 2);
    EXPECT_EQ(lists.TodoCount(), 0);
    EXPECT_TRUE(fs::exists(dl + "todo.lst")) << "until closing has written what is left";
}

TEST_F(TodoFileTest, PlainLoginsOfOlderFilesAreStillRead) {
    TLinkEntry plain = Entry("joe:pw|http://h/x", dl);
    home.Write("dl/todo.lst", WriteLinkEntry(plain) + "\r\n");
    lists.todoPending = true;
    lists.CountTodoFile(1);
    EXPECT_EQ(CountTodoLines(dl), 1);
    EXPECT_TRUE(LoadTodoFile(lists, dl, secrets).empty());
    EXPECT_EQ(lists.liste, std::deque<TLinkEntry>{plain});
    EXPECT_FALSE(lists.todoPending);
    EXPECT_TRUE(lists.todoLoaded);
    EXPECT_TRUE(fs::exists(dl + "todo.lst"));  // until closing has written what is left
}

TEST_F(TodoFileTest, AProtectedPasswordThatCannotBeOpenedLeavesTheLoginOut) {
    std::string address = "joe:pw|http://h/x";
    std::string stored = ProtectLogin(address, secrets);
    // A store with a key file of its own can't open what the first one protected. The address then
    // comes back without its login and not as an error, so the entry can still be used.
    SecretStore otherUser{home.path() / "other" / "tramel.key"};
    EXPECT_EQ(RevealLogin(stored, otherUser), "http://h/x");
    EXPECT_EQ(RevealLogin(stored, secrets), address);
    // An address without a login passes through unchanged.
    EXPECT_EQ(ProtectLogin("http://h/x", secrets), "http://h/x");
}

TEST_F(TodoFileTest, TargetsOutsideTheDownloadDirectoryAreRefused) {
    TLinkEntry good = Entry("http://h/ok", dl + "imp/");
    // Four targets leave the download directory: by "..", by an absolute path, by a relative path
    // and by a zero byte in the middle. The explicit length of 24 keeps the text behind that byte,
    // where the literal alone would end after 10 characters. The empty line after the good entry
    // is skipped and not reported.
    home.Write("dl/todo.lst", Line("http://h/up", dl + "../evil.htm") + "\r\n" + WriteLinkEntry(good) +
                                  "\r\n\r\n" + Line("http://h/abs", "/etc/cron.d/x") + "\r\n" +
                                  Line("http://h/rel", "imp/x.htm") + "\r\n" +
                                  // checked whole it stays inside; the system call would see "dl/../outside"
                                  Line("http://h/nul", dl + std::string("../outside\0/../dl/x.html", 24)) +
                                  "\r\n");
    lists.CountTodoFile(5);
    auto refused = ResumeDeferredWork(lists, dl, secrets);
    // Refusals come in the order of the file, so index 0 is the ".." line and index 3 the one with
    // the zero byte.
    ASSERT_EQ(refused.size(), 4u);
    EXPECT_NE(refused[3].find("outside the download directory"), std::string::npos);
    EXPECT_NE(refused[0].find("../evil.htm"), std::string::npos);
    EXPECT_NE(refused[0].find("outside the download directory"), std::string::npos);
    EXPECT_NE(refused[1].find("/etc/cron.d/x"), std::string::npos);
    EXPECT_EQ(lists.liste, std::deque<TLinkEntry>{good});
    // Of the 5 counted entries 1 joins the run. The refused ones leave the deferred count too;
    // otherwise it would stay at 4 for work that never comes.
    EXPECT_EQ(lists.WorkCount(), 1);
    EXPECT_EQ(lists.TodoCount(), 0);
}

TEST_F(TodoFileTest, ResumingPrefersTheListInMemory) {
    home.Write("dl/todo.lst", Line("http://h/file", dl) + "\r\n");
    todolistadd(lists, At("mem"));
    lists.hold = true;
    EXPECT_TRUE(ResumeDeferredWork(lists, dl, secrets).empty());
    EXPECT_EQ(Addresses(lists.liste), (Lines{"mem"}));
    EXPECT_FALSE(lists.hold);
    EXPECT_TRUE(fs::exists(dl + "todo.lst"));

    WorkLists none;
    // Neither a list in memory nor a directory to read from: resuming brings nothing and reports
    // no refusal.
    EXPECT_TRUE(ResumeDeferredWork(none, home.dir() + "nowhere/", secrets).empty());
    EXPECT_TRUE(none.liste.empty());
}

// While the program runs, todo.lst holds what is not finished: the entries outside the lists first, then
// the work list and the deferred list; nothing left, the file goes. A todo.lst of another run that this
// one has not loaded is never replaced.
TEST_F(TodoFileTest, ACheckpointReplacesTodoLstOnlyWhenThisRunMayWriteIt) {
    // `running` is handed to the checkpoint separately, because entries being worked on are on
    // neither list. `written` is the expected return value; it is also true when nothing is left
    // and there is no file to write.
    struct Case {
        const char* name;
        bool earlierFile;  // a todo.lst of an earlier run is there at the start
        bool load;         // and this run loaded it
        Lines running, listed, deferred, file;
        bool written;
    } cases[] = {
        {"no file before",
         false,
         false,
         {"http://h/r"},
         {"http://h/w"},
         {"http://h/d"},
         {"http://h/r", "http://h/w", "http://h/d"},
         true},
        {"nothing left", false, false, {}, {}, {}, {}, true},
        {"file loaded", true, true, {"http://h/r"}, {}, {}, {"http://h/r"}, true},
        {"file not loaded yet", true, false, {"http://h/r"}, {}, {}, {"http://h/a"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one directory, so the file of the case before has to go first.
        fs::remove(dl + "todo.lst");
        WorkLists run;
        run.todoDir = dl;
        if (c.earlierFile) home.Write("dl/todo.lst", Line("http://h/a", dl) + "\r\n");
        if (c.load) {
            LoadTodoFile(run, dl, secrets);
            // The loaded "a" counts as done, so the checkpoint may replace the file with the
            // running entry alone.
            run.liste.clear();
        }
        std::vector<TLinkEntry> running;
        for (const std::string& address : c.running) running.push_back(Entry(address, dl));
        for (const std::string& address : c.listed) run.Queue(Entry(address, dl));
        for (const std::string& address : c.deferred) run.Defer(Entry(address, dl));
        EXPECT_EQ(SaveTodoCheckpoint(run, running, dl, secrets), c.written);
        // Unlike closing, a checkpoint only copies. The run goes on with its lists, so they must
        // not be emptied.
        EXPECT_EQ(run.liste.size(), c.listed.size()) << "the lists stay as they are";
        WorkLists next;
        LoadTodoFile(next, dl, secrets);
        // Reading back also checks the order: running, then waiting, then deferred.
        EXPECT_EQ(Addresses(next.liste), c.file);
        EXPECT_EQ(fs::exists(dl + "todo.lst"), !c.file.empty());
    }
}

// A page that a deeper link of its import raised before its document was read is put down with the
// raised levels, on closing and in the checkpoint, so that the resumed run goes as deep; other work keeps
// its own.
TEST_F(TodoFileTest, WorkPutDownKeepsTheLevelsALaterLinkRaisedItTo) {
    const std::string site = dl + "site/";
    // Notes the copies that the run knows. The page is noted with level 1, and a link from x.htm
    // in the same folder asks for it with level 3, which raises the note. The ASSERT leaves only
    // this lambda, not the test.
    auto prepare = [&](WorkLists& run) {
        run.todoDir = dl;
        run.copies.Note("http://h/deep.htm", {site + "deep.htm", 1});
        ASSERT_TRUE(ServesAsCopy(*run.copies.Find(site + "x.htm", "http://h/deep.htm"), 3, false));
        run.copies.Note("http://h/twice.htm", {site + "twice.htm", 4});
        run.copies.Note("http://h/held.htm", {site + "held.htm", 4, true});
    };
    // The entries start at level 1. The first has a login while its note has none, so the note
    // must be found without it. The second shares its address with a note of level 4 but has
    // another target, and therefore stays at 1.
    const std::vector<TLinkEntry> work = {
        Entry("joe:pw|http://h/deep.htm", site + "deep.htm"),  // raised from 1 to 3
        Entry("http://h/twice.htm", site + "twice(2).htm"),    // another copy of the address
        Entry("http://h/held.htm", site + "held.htm"),         // only a placeholder was noted
        Entry("http://h/new.htm", site + "new.htm"),           // no copy noted
    };
    const std::vector<int> levels = {3, 1, 1, 1};
    for (bool closing : {true, false}) {
        SCOPED_TRACE(closing ? "closing" : "checkpoint");
        fs::remove(dl + "todo.lst");
        WorkLists run;
        prepare(run);
        // Closing writes the deferred list and the checkpoint also the work list, so the entries
        // are put where each of them takes its work from.
        for (const TLinkEntry& entry : work) closing ? run.Defer(entry) : run.Queue(entry);
        ASSERT_TRUE(closing ? SaveTodoFiles(run, dl, secrets) : SaveTodoCheckpoint(run, {}, dl, secrets));
        WorkLists next;
        LoadTodoFile(next, dl, secrets);
        // Stops here when the sizes differ, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(next.liste.size(), work.size());
        for (size_t i = 0; i < work.size(); ++i) EXPECT_EQ(next.liste[i].level, levels[i]) << work[i].address;
    }
}

// finished.lst: the completed entries of unfinished work, their logins left out, each noted as a read
// first copy of its address in its import; a last line that a kill cut short is passed over and cut off.
TEST_F(TodoFileTest, FinishedEntriesAreNotedAsFirstCopiesAndACutLineIsPassedOver) {
    // The third entry saves outside the download directory. Its line is written like the others
    // and is left out only when the file is read.
    ASSERT_TRUE(AppendFinished(
        dl, {Entry("joe:pw|http://h/a.htm", dl + "site/a.htm"), Entry("http://h/b.gif", dl + "site/b.gif"),
             Entry("http://h/o.htm", home.dir() + "elsewhere/o.htm")}));
    const std::string whole = home.Read("dl/finished.lst");
    EXPECT_EQ(whole.find("pw"), std::string::npos) << whole;
    // Twelve characters of a line with no line end imitate a write that was cut short.
    home.Write("dl/finished.lst", whole + Line("http://h/c.htm", dl + "site/c.htm").substr(0, 12));
    ImportCopies copies;
    // a.htm and b.gif are noted. The entry outside the directory and the cut line are not, which
    // makes 2 of the 4 lines.
    EXPECT_EQ(NoteFinished(dl, copies), 2);
    EXPECT_EQ(home.Read("dl/finished.lst"), whole) << "the cut line is gone";
    // Searched from another page of the same folder and without the login, the way a link in that
    // import would ask for it.
    const FirstCopy* a = copies.Find(dl + "site/x.htm", "http://h/a.htm");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->target, dl + "site/a.htm");
    EXPECT_EQ(a->level, 1);
    EXPECT_TRUE(a->read);
    EXPECT_NE(copies.Find(dl + "site/x.htm", "http://h/b.gif"), nullptr);
    EXPECT_EQ(copies.Find(dl + "site/x.htm", "http://h/c.htm"), nullptr);
    // Found neither by its address nor from its own folder, though its line is still in the file.
    EXPECT_EQ(copies.Find(home.dir() + "elsewhere/x.htm", "http://h/o.htm"), nullptr) << "outside the folder";
    RemoveFinishedList(dl);
    EXPECT_FALSE(fs::exists(dl + "finished.lst"));
}

}  // namespace
}  // namespace tramel
