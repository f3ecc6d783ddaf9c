#include "platform/net/BackgroundSaver.h"

#include <gtest/gtest.h>

#include <QThread>
#include <vector>

#include "platform/FileSys.h"
#include "platform/net/SpooledBuffer.h"
#include "support/EventLoop.h"
#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

// A received body of `text`; a memory limit of 4 bytes makes a longer one spill to a file in `dir`.
std::unique_ptr<SpooledBuffer> Body(const std::string& text, const fs::path& dir) {
    auto body = std::make_unique<SpooledBuffer>(dir, 4);
    EXPECT_TRUE(body->Append(text));
    return body;
}

class BackgroundSaverTest : public testing::Test {
protected:
    void SetUp() override { test::EnsureApplication(); }

    test::TempDir dir;
    // "<file>:<failure>", with "(folder)" after a folder that could not be made, in the order they came
    std::vector<std::string> reports;
    const Qt::HANDLE owner = QThread::currentThreadId();
    bool reportedOnOwner = true;

    BackgroundSaver::Done Note(std::string name) {
        return [this, name](const WriteOutcome& outcome) {
            reportedOnOwner = reportedOnOwner && QThread::currentThreadId() == owner;
            reports.push_back(name + ":" + outcome.failure + (outcome.folderFailed ? "(folder)" : ""));
        };
    }
};

TEST_F(BackgroundSaverTest, SavesEachBodyWholeAndReportsInOrderOnTheOwnersThread) {
    BackgroundSaver saver;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"small.gif", "abc"}, {"spilled.jpg", "0123456789"}, {"empty.txt", ""}};
    for (const auto& [name, text] : files) saver.Save(Body(text, dir.path()), dir.path() / name, Note(name));
    ASSERT_TRUE(test::RunUntil([&] { return reports.size() == files.size(); }));
    EXPECT_EQ(reports, (std::vector<std::string>{"small.gif:", "spilled.jpg:", "empty.txt:"}));
    EXPECT_TRUE(reportedOnOwner);
    for (const auto& [name, text] : files) EXPECT_EQ(ReadWholeFile(dir.path() / name), text) << name;
    // The spill file became the target: nothing else is left beside the saved files.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST_F(BackgroundSaverTest, MakesMissingFoldersAndTellsWhichFailuresWereTheFolder) {
    BackgroundSaver saver;
    WriteFileAtomic(dir.path() / "file", "in the way");
    fs::create_directory(dir.path() / "folder");
    saver.Save(Body("abc", dir.path()), dir.path() / "new" / "deeper" / "a.gif", Note("a.gif"));
    saver.Save(Body("def", dir.path()), dir.path() / "file" / "b.gif", Note("b.gif"));
    saver.Save(Body("ghi", dir.path()), dir.path() / "folder", Note("folder"));
    ASSERT_TRUE(test::RunUntil([&] { return reports.size() == 3; }));
    EXPECT_EQ(reports[0], "a.gif:");
    EXPECT_EQ(ReadWholeFile(dir.path() / "new" / "deeper" / "a.gif"), "abc");
    EXPECT_TRUE(reports[1].starts_with("b.gif:") && reports[1].ends_with("(folder)")) << reports[1];
    EXPECT_NE(reports[1], "b.gif:(folder)");  // with the system's reason
    EXPECT_EQ(ReadWholeFile(dir.path() / "file"), "in the way");
    // Not a failure of the folder: the target itself is a folder, which no file replaces.
    EXPECT_TRUE(reports[2].starts_with("folder:")) << reports[2];
    EXPECT_FALSE(reports[2].ends_with("(folder)")) << reports[2];
    EXPECT_NE(reports[2], "folder:");
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));

    // A folder removed after the saver made it is made again.
    fs::remove_all(dir.path() / "new");
    saver.Save(Body("jkl", dir.path()), dir.path() / "new" / "deeper" / "d.gif", Note("d.gif"));
    ASSERT_TRUE(test::RunUntil([&] { return reports.size() == 4; }));
    EXPECT_EQ(reports[3], "d.gif:");
    EXPECT_EQ(ReadWholeFile(dir.path() / "new" / "deeper" / "d.gif"), "jkl");
}

TEST_F(BackgroundSaverTest, ANameIsHeldFromHandingOverUntilTheDocumentIsSaved) {
    BackgroundSaver saver;
    const fs::path target = dir.path() / "held.jpg";
    EXPECT_FALSE(saver.Holds(target));
    saver.Save(Body(std::string(1 << 20, 'x'), dir.path()), target, Note("held.jpg"));
    // Held as long as the file is not there whole; let go once it is.
    EXPECT_TRUE(saver.Holds(target) || ReadWholeFile(target)->size() == 1u << 20);
    ASSERT_TRUE(test::RunUntil([&] { return reports.size() == 1; }));
    EXPECT_FALSE(saver.Holds(target));
    EXPECT_EQ(ReadWholeFile(target)->size(), 1u << 20);
}

TEST_F(BackgroundSaverTest, DocumentsAreWrittenInTheOrderHandedOverSoTheLaterOneOfANameWins) {
    BackgroundSaver saver;
    saver.Write(dir.path() / "page.html", "placeholder");  // nobody waits for this one
    saver.Save(Body("the page itself", dir.path()), dir.path() / "page.html", Note("page"));
    saver.Write(dir.path() / "list" / "Tramel.lst", "a|b", Note("list"));
    ASSERT_TRUE(test::RunUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (std::vector<std::string>{"page:", "list:"}));
    EXPECT_EQ(ReadWholeFile(dir.path() / "page.html"), "the page itself");
    EXPECT_EQ(ReadWholeFile(dir.path() / "list" / "Tramel.lst"), "a|b");
}

TEST_F(BackgroundSaverTest, FlushWaitsForEverythingAndReportsAtOnce) {
    BackgroundSaver saver;
    // Once this is reported the thread has gone to sleep: only Flush itself can wake it below.
    saver.Write(dir.path() / "first", "1", Note("first"));
    ASSERT_TRUE(test::RunUntil([&] { return reports.size() == 1; }));
    reports.clear();
    for (int i = 0; i < 20; ++i)
        saver.Write(dir.path() / "d" / std::to_string(i), std::string(100000, 'p'), Note(std::to_string(i)));
    saver.Flush();  // no event loop runs in between
    ASSERT_EQ(reports.size(), 20u);
    EXPECT_EQ(reports.front(), "0:");
    EXPECT_EQ(reports.back(), "19:");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ReadWholeFile(dir.path() / "d" / std::to_string(i))->size(), 100000u);
    test::RunUntil([] { return false; }, 50);  // the delivery queued meanwhile reports nothing twice
    EXPECT_EQ(reports.size(), 20u);
}

TEST_F(BackgroundSaverTest, WhoHandsOverMoreThanMayWaitWaitsForTheDisk) {
    BackgroundSaver saver(150000);  // one document of 100 kB may wait, a second one not
    std::vector<fs::path> targets;
    for (int i = 0; i < 30; ++i) {
        targets.push_back(dir.path() / std::to_string(i));
        saver.Write(targets.back(), std::string(100000, 'w'));
        // Only the document in hand and the one just handed over may still be unsaved.
        if (i >= 2) {
            EXPECT_FALSE(saver.Holds(targets[i - 2])) << i;
        }
    }
    saver.Flush();
    for (const fs::path& target : targets) EXPECT_EQ(ReadWholeFile(target)->size(), 100000u);
}

TEST_F(BackgroundSaverTest, GoingAwaySavesEverythingHandedOverWithoutReporting) {
    {
        BackgroundSaver saver;
        for (int i = 0; i < 50; ++i)
            saver.Save(Body(std::string(1000, 'x'), dir.path()), dir.path() / std::to_string(i), Note("f"));
    }
    test::RunUntil([] { return false; }, 50);  // a report left on its way would arrive now
    EXPECT_TRUE(reports.empty());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ReadWholeFile(dir.path() / std::to_string(i))->size(), 1000u) << i;
}

}  // namespace
}  // namespace tramel
