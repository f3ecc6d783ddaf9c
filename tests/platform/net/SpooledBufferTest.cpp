/*
 * Checks a buffer that holds bytes in memory up to a limit and moves them all to a spill file once
 * they exceed it. The limit is 8 bytes here, so the length of a short string decides which of the
 * two ways a test takes, and the content read back must be the same either way. Taking or moving
 * the content empties the buffer and removes the spill file, while copying it out or a failed move
 * leaves the content in place. Some tests look into the folder itself to see which files exist.
 */
#include "platform/net/SpooledBuffer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace tramel {
namespace {

namespace fs = std::filesystem;

class SpooledBufferTest : public testing::Test {
protected:
    // Declared before the buffer, which takes its path and is destroyed first, so the spill file
    // is gone before the folder is.
    test::TempDir dir;
    // A tiny memory limit so that a few bytes already spill.
    SpooledBuffer buffer{dir.path(), 8};
};

// 3 + 5 = 8 bytes is exactly the limit and does not spill yet.
TEST_F(SpooledBufferTest, KeepsSmallContentInMemory) {
    ASSERT_TRUE(buffer.Append("abc"));
    ASSERT_TRUE(buffer.Append("defgh"));
    EXPECT_FALSE(buffer.Spilled());
    EXPECT_EQ(buffer.Size(), 8u);
    EXPECT_EQ(buffer.Head(2), "ab");
    EXPECT_EQ(buffer.ReadAll(), "abcdefgh");
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The second append brings 6 + 6 = 12 bytes and passes the limit. The file must then hold the
// first six bytes too, not only those that came after.
TEST_F(SpooledBufferTest, SpillsEverythingBesideTheTargetPastTheLimit) {
    ASSERT_TRUE(buffer.Append("abcdef"));
    ASSERT_TRUE(buffer.Append("ghijkl"));
    ASSERT_TRUE(buffer.Append("mnop"));
    ASSERT_TRUE(buffer.Spilled());
    EXPECT_EQ(buffer.SpillFile().parent_path(), dir.path());
    // Measured while the buffer is still in use, so each append has to reach the file and not wait
    // in a stream's buffer.
    EXPECT_EQ(fs::file_size(buffer.SpillFile()), 16u);
    EXPECT_EQ(buffer.Size(), 16u);
    EXPECT_EQ(buffer.Head(5), "abcde");          // from memory
    EXPECT_EQ(buffer.Head(12), "abcdefghijkl");  // past the memory part
    EXPECT_EQ(buffer.Head(100), "abcdefghijklmnop");
    EXPECT_EQ(buffer.ReadAll(), "abcdefghijklmnop");
}

// A reserved length neither raises the limit nor causes a spill by itself: 6 bytes stay in memory
// and 12 do not.
TEST_F(SpooledBufferTest, AHugeAnnouncedLengthStillSpillsPastTheLimit) {
    buffer.Reserve(std::uint64_t{1} << 62);  // what a server may announce; never taken from memory
    ASSERT_TRUE(buffer.Append("abcdef"));
    EXPECT_FALSE(buffer.Spilled());
    ASSERT_TRUE(buffer.Append("ghijkl"));
    EXPECT_TRUE(buffer.Spilled());
    EXPECT_EQ(buffer.ReadAll(), "abcdefghijkl");
}

// Goes through the memory case and then the spilled case on the same buffer, which shows that it
// can be filled again after it was emptied.
TEST_F(SpooledBufferTest, TakeAllHandsOverTheContentAndEmptiesTheBuffer) {
    ASSERT_TRUE(buffer.Append("abcdefgh"));
    EXPECT_EQ(buffer.TakeAll(), "abcdefgh");
    EXPECT_EQ(buffer.Size(), 0u);
    EXPECT_EQ(buffer.ReadAll(), "");

    ASSERT_TRUE(buffer.Append("0123456789abcdef"));
    // Copied before TakeAll, because the buffer gives up its spill file there and the test still
    // has to look for it.
    fs::path spill = buffer.SpillFile();
    ASSERT_TRUE(buffer.Spilled());
    EXPECT_EQ(buffer.TakeAll(), "0123456789abcdef");
    EXPECT_FALSE(buffer.Spilled());
    EXPECT_FALSE(fs::exists(spill));
    EXPECT_EQ(buffer.Size(), 0u);
}

TEST_F(SpooledBufferTest, MoveToRenamesTheSpillFile) {
    buffer.Append("0123456789abcdef");
    fs::path spill = buffer.SpillFile();
    buffer.MoveTo(dir.path() / "saved.bin");
    EXPECT_FALSE(fs::exists(spill));
    EXPECT_EQ(dir.Read("saved.bin"), "0123456789abcdef");
    EXPECT_EQ(buffer.Size(), 0u);
    EXPECT_FALSE(buffer.Spilled());
}

// The old file is longer than the new content, so writing over it without cutting it off would
// leave a tail behind.
TEST_F(SpooledBufferTest, MoveToWritesMemoryContent) {
    dir.Write("saved.htm", "old content that is longer");
    buffer.Append("new");
    buffer.MoveTo(dir.path() / "saved.htm");
    EXPECT_EQ(dir.Read("saved.htm"), "new");
}

TEST_F(SpooledBufferTest, WriteToAndAppendToKeepTheBuffer) {
    // 4 bytes stay under the limit of 8 and 13 pass it. AppendTo runs first, so a right copy.bin
    // also shows that appending did not use up the content.
    for (std::string content : {"0123", "0123456789abc"}) {  // in memory, spilled
        SpooledBuffer local(dir.path(), 8);
        local.Append(content);
        dir.Write("part.bin", "head-");
        local.AppendTo(dir.path() / "part.bin");
        local.WriteTo(dir.path() / "copy.bin");
        EXPECT_EQ(dir.Read("part.bin"), "head-" + content);
        EXPECT_EQ(dir.Read("copy.bin"), content);
        EXPECT_EQ(local.ReadAll(), content);
    }
}

TEST_F(SpooledBufferTest, DestructionRemovesTheSpillFile) {
    fs::path spill;
    {
        SpooledBuffer local(dir.path(), 4);
        local.Append("0123456789");
        spill = local.SpillFile();
        // Without this check the last one would also pass if no spill file had ever been made.
        ASSERT_TRUE(fs::exists(spill));
    }
    EXPECT_FALSE(fs::exists(spill));
}

// The target's folder does not exist yet when the bytes spill, so the file goes to another folder,
// open to its owner only (mode 0700). The move at the end therefore has to work from a folder that
// is not the target's.
TEST_F(SpooledBufferTest, MissingSpillFolderFallsBackToAPrivateFolder) {
    SpooledBuffer local(dir.path() / "not" / "yet", 4);
    ASSERT_TRUE(local.Append("0123456789"));
    fs::path folder = local.SpillFile().parent_path();
    EXPECT_NE(folder, dir.path() / "not" / "yet");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    fs::create_directories(dir.path() / "out");
    local.MoveTo(dir.path() / "out" / "file.bin");
    EXPECT_EQ(dir.Read("out/file.bin"), "0123456789");
}

// The 10 bytes have spilled, so the spill file is the only copy; a failed move must not remove it.
TEST_F(SpooledBufferTest, MoveToAMissingFolderFailsAndKeepsTheContent) {
    buffer.Append("0123456789");
    EXPECT_THROW(buffer.MoveTo(dir.path() / "missing" / "file.bin"), fs::filesystem_error);
    EXPECT_EQ(buffer.ReadAll(), "0123456789");
}

// A program killed while it received leaves its spill files behind; the next program to spill into the
// folder removes them, and leaves those of programs still running.
TEST_F(SpooledBufferTest, TheFirstSpillIntoAFolderRemovesTheSpillFilesOfProgramsThatAreGone) {
    const pid_t gone = fork();
    // _exit skips the exit handlers and stream buffers the child shares with the test program by
    // the fork.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, the ended child remains as a zombie whose process id still counts as
    // existing.
    waitpid(gone, nullptr, 0);
    const std::string dead = ".tramel-spool-" + std::to_string(gone) + "-3";
    // The parent of the test program serves as a process that is surely another one and still
    // running.
    const std::string living = ".tramel-spool-" + std::to_string(getppid()) + "-3";
    dir.Write(dead, "half");
    dir.Write(living, "half");
    dir.Write("kept.bin", "other");
    ASSERT_TRUE(buffer.Append("0123456789"));
    EXPECT_FALSE(fs::exists(dir.path() / dead));
    EXPECT_TRUE(fs::exists(dir.path() / living));
    EXPECT_TRUE(fs::exists(dir.path() / "kept.bin"));
}

}  // namespace
}  // namespace tramel
